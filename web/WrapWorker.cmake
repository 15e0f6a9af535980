# cmake -DCONVERTER=converter.js -DWORKER=worker.js -DOUTPUT=FILE.js -P WrapWorker.cmake: FILE.js
# defines the function converterWorker, which holds the converter's script and then the
# worker's, for the page to start as a worker (it is not run where FILE.js is loaded).
file(READ ${CONVERTER} converter)
file(READ ${WORKER} worker)
file(WRITE ${OUTPUT} "// The converter and the page's worker, started by the page as a worker: see worker.js.\nfunction converterWorker() {\n${converter}\n${worker}}\n")
