# cmake -DINPUT=FILE.json -DOUTPUT=FILE.js -P WrapJson.cmake: FILE.js sets the global
# landTopology to the JSON value of FILE.json.
file(READ ${INPUT} json)
string(STRIP "${json}" json)
file(WRITE ${OUTPUT} "// Natural Earth 1:110m land, as world-atlas 2.0.2 writes it; see NOTICE-natural-earth.txt.\nvar landTopology = ${json};\n")
