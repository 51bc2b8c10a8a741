// parse_definitions over arbitrary bytes: a file it takes holds only usable definitions, and
// writing them out and reading them back gives the same definitions.
#include "fuzz_input.h"
#include "monitor/custom_definition.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const yy::ParsedDefinitions parsed = yy::parse_definitions(yy::fuzz::bytes_of(data, size));
    if (!parsed.error.empty()) {
        return 0;
    }
    if (parsed.sources.empty()) {
        yy::fuzz::broken_promise();
    }
    for (const yy::CustomSource& source : parsed.sources) {
        if (yy::definition_fault(source)) {
            yy::fuzz::broken_promise();
        }
    }
    const std::string written = yy::definitions_json(parsed.sources);
    const yy::ParsedDefinitions again = yy::parse_definitions(written);
    if (!again.error.empty() || yy::definitions_json(again.sources) != written) {
        yy::fuzz::broken_promise();
    }
    return 0;
}
