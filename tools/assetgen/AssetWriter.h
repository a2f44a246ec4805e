#pragma once
// Writes generated files under the output folder and records each one for manifest.json.
#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "Canvas.h"

namespace assetgen {

class AssetWriter {
  public:
    explicit AssetWriter(std::filesystem::path root) : root_(std::move(root)) {}

    // path has no extension: "knight/u0/idle_0" becomes knight/u0/idle_0.png.
    void sprite(const std::string& path, const Canvas& canvas);
    // A frame sequence path/state_0 … state_(n-1); pivot is the feet / anchor point in pixels.
    void animation(const std::string& folder, const std::string& state, const std::vector<Canvas>& frames,
                   float fps, bool loop, Vec2 pivot);
    void sound(const std::string& path, const std::vector<float>& samples, int sampleRate,
               const std::string& kind, const std::string& name, int index, bool loop);
    // An encoded music file path.ogg; its loop runs [loopStart, loopStart + loopLength) in samples.
    void music(const std::string& path, const std::vector<std::uint8_t>& ogg, std::size_t samples, int sampleRate,
               const std::string& name, int index, std::size_t loopStart, std::size_t loopLength);
    void writeManifest();
    // Removes the images and sounds an older generator wrote under the folder and this run did not,
    // so a build folder never carries art the game no longer has (other files are left alone).
    void removeStale() const;
    std::size_t fileCount() const { return resources_.size(); }

  private:
    void writeFile(const std::string& relative, const std::vector<std::uint8_t>& bytes);

    std::filesystem::path root_;
    std::vector<std::string> resources_;   // JSON objects, one per file
    std::vector<std::string> animations_;  // JSON objects, one per frame sequence
    std::vector<std::string> sounds_;      // JSON objects for music and indexed effects
    std::set<std::filesystem::path> written_;
};

}  // namespace assetgen
