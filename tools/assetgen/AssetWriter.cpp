/*
 * Turns drawn canvases and sound data into files under one root folder and gathers the JSON that
 * describes them. Every file goes through writeFile, which notes its path in written_, while the
 * public methods add their entries to the lists that writeManifest joins at the end. Both
 * writeManifest and removeStale must come after the last asset: the first would otherwise leave
 * entries out, and the second would delete older copies of files not yet written in this run.
 */
#include "AssetWriter.h"

#include <cstdio>
#include <fstream>
#include <stdexcept>
#include <system_error>

#include "PngWriter.h"
#include "WavEncoder.h"

namespace assetgen {
namespace {

// Adds the quotes and escapes nothing, so paths and names must be free of quotes, backslashes and
// control characters.
std::string quoted(const std::string& s) {
    return "\"" + s + "\"";
}

std::string number(float v) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%.3f", v);
    return buf;
}

}  // namespace

void AssetWriter::writeFile(const std::string& relative, const std::vector<std::uint8_t>& bytes) {
    std::filesystem::path file = root_ / relative;
    // The normal form makes different spellings of one path equal, as removeStale looks files up
    // in the same form.
    written_.insert(file.lexically_normal());
    std::filesystem::create_directories(file.parent_path());
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    // A failed open also leaves the stream in a failed state, so this one check covers opening and
    // writing.
    if (!out) throw std::runtime_error("cannot write " + file.string());
}

void AssetWriter::sprite(const std::string& path, const Canvas& canvas) {
    writeFile(path + ".png", PngWriter::encode(canvas.width(), canvas.height(), canvas.toRgba8()));
    resources_.push_back("{\"path\":" + quoted(path) +
                         ",\"kind\":\"sprite\",\"width\":" + std::to_string(canvas.width()) +
                         ",\"height\":" + std::to_string(canvas.height()) + "}");
}

void AssetWriter::animation(const std::string& folder, const std::string& state,
                            const std::vector<Canvas>& frames, float fps, bool loop, Vec2 pivot) {
    for (std::size_t i = 0; i < frames.size(); ++i)
        sprite(folder + "/" + state + "_" + std::to_string(i), frames[i]);
    // The size comes from the first frame, so frames must not be empty and should all have the
    // same size.
    animations_.push_back("{\"path\":" + quoted(folder) + ",\"state\":" + quoted(state) +
                          ",\"frames\":" + std::to_string(frames.size()) + ",\"fps\":" + number(fps) +
                          ",\"loop\":" + (loop ? "true" : "false") +
                          ",\"width\":" + std::to_string(frames.front().width()) +
                          ",\"height\":" + std::to_string(frames.front().height()) + ",\"pivot\":[" +
                          number(pivot.x) + "," + number(pivot.y) + "]}");
}

void AssetWriter::sound(const std::string& path, const std::vector<float>& samples, int sampleRate,
                        const std::string& kind, const std::string& name, int index, bool loop) {
    writeFile(path + ".wav", WavEncoder::encode(samples, sampleRate));
    float seconds = static_cast<float>(samples.size()) / static_cast<float>(sampleRate);
    resources_.push_back("{\"path\":" + quoted(path) + ",\"kind\":" + quoted(kind) + ",\"seconds\":" +
                         number(seconds) + ",\"sampleRate\":" + std::to_string(sampleRate) + "}");
    // A negative index keeps the sound out of the indexed list; its file and resource entry are
    // still written.
    if (index >= 0)
        sounds_.push_back("{\"kind\":" + quoted(kind) + ",\"index\":" + std::to_string(index) +
                          ",\"path\":" + quoted(path) + ",\"name\":" + quoted(name) +
                          ",\"loop\":" + (loop ? "true" : "false") + "}");
}

void AssetWriter::music(const std::string& path, const std::vector<std::uint8_t>& ogg, std::size_t samples,
                        int sampleRate, const std::string& name, int index, std::size_t loopStart,
                        std::size_t loopLength) {
    writeFile(path + ".ogg", ogg);
    // Loop points arrive in samples but are stored as seconds with three decimals: 11025 samples
    // at 44100 become 0.250.
    auto seconds = [sampleRate](std::size_t n) { return number(static_cast<float>(double(n) / sampleRate)); };
    resources_.push_back("{\"path\":" + quoted(path) + ",\"kind\":\"music\",\"seconds\":" + seconds(samples) +
                         ",\"sampleRate\":" + std::to_string(sampleRate) + ",\"loopStart\":" + seconds(loopStart) +
                         ",\"loopSeconds\":" + seconds(loopLength) + "}");
    sounds_.push_back("{\"kind\":\"music\",\"index\":" + std::to_string(index) + ",\"path\":" + quoted(path) +
                      ",\"name\":" + quoted(name) + ",\"loop\":true}");
}

void AssetWriter::removeStale() const {
    // Files are collected first and removed afterwards, so the folder does not change while it is
    // being walked.
    std::vector<std::filesystem::path> stale;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(root_)) {
        const auto& file = entry.path();
        auto ext = file.extension();
        bool ours = ext == ".png" || ext == ".wav" || ext == ".ogg";
        if (ours && entry.is_regular_file() && !written_.count(file.lexically_normal())) stale.push_back(file);
    }
    for (const auto& file : stale) std::filesystem::remove(file);
}

void AssetWriter::writeManifest() {
    std::string json = "{\n\"version\":1,\n\"resources\":[\n";
    // The last item gets no comma, since JSON does not allow a trailing one; an empty list leaves
    // just the brackets.
    auto list = [&json](const std::vector<std::string>& items) {
        for (std::size_t i = 0; i < items.size(); ++i)
            json += "  " + items[i] + (i + 1 < items.size() ? ",\n" : "\n");
    };
    list(resources_);
    json += "],\n\"animations\":[\n";
    list(animations_);
    json += "],\n\"sounds\":[\n";
    list(sounds_);
    json += "]\n}\n";
    // The manifest is not added to resources_, so fileCount does not include it.
    writeFile("manifest.json", std::vector<std::uint8_t>(json.begin(), json.end()));
}

}  // namespace assetgen
