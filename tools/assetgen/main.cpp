// assetgen OUTDIR: draws every sprite and synthesizes every sound of the game into OUTDIR.
#include <chrono>
#include <cstdio>
#include <exception>

#include "Families.h"

// Returns 2 for a wrong argument count, 1 when a step throws a std::exception and 0 on success.
// The generators share one writer, so the count printed at the end comes from that single object.
int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: assetgen OUTDIR\n");
        return 2;
    }
    try {
        auto start = std::chrono::steady_clock::now();
        assetgen::AssetWriter out(argv[1]);
        assetgen::generateItems(out);
        assetgen::generateKnights(out);
        assetgen::generateEnemies(out);
        assetgen::generateBosses(out);
        assetgen::generateFx(out);
        assetgen::generateWorld(out);
        assetgen::generateUi(out);
        assetgen::generateScreens(out);
        assetgen::generateHub(out);
        assetgen::generateTutorial(out);
        assetgen::generateAds(out);
        assetgen::generateGlyphs(out);
        assetgen::generateAudio(out);
        // These two steps need every generator above to have returned. An exception in any of them
        // jumps to the handler, so a failed run reaches neither step.
        out.writeManifest();
        out.removeStale();
        auto ms =
            std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - start);
        // The cast makes the argument match %lld, because the integer type behind count() differs
        // between platforms.
        std::printf("assetgen: %zu files in %lld ms\n", out.fileCount(), static_cast<long long>(ms.count()));
    } catch (const std::exception& e) {
        std::fprintf(stderr, "assetgen: %s\n", e.what());
        return 1;
    }
    return 0;
}
