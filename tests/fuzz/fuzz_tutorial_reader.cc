// libFuzzer target for the tutorial line tables (assets/tutorial/*.json).
#include "DataFuzz.h"
#include "game/tutorial/TutorialScript.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    return datafuzz::run(data, size, [](datafuzz::Game&, const std::string& file) {
        (void)game::TutorialScript::load(file);
    });
}
