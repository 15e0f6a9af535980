"""The strings the self-check knows not to identify as their own system or one of identical
definition, and why. Any other such string fails the self-check, and so does a case here
that no longer happens (remove it then)."""

# (the string's catalogue code, outcome, catalogue code found or None): why
KNOWN_CASES = {
    (8449, "not converted", None):
        "PROJ writes its GEOGCS with a LINUNIT, an element the converter does not read",
    (10639, "another system", 10636):
        "the converter drops a GEOGCS name's first word, so BES2020_Saba is found as Saba",
    (10739, "another system", 10736):
        "the converter drops a GEOGCS name's first word, so BES2020_Sint_Eustatius is found as "
        "Sint_Eustatius",
}
