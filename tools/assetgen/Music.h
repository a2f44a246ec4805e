#pragma once
// The seven music tracks: composed from a plan per scene (key, tempo, progressions, instruments,
// sections), rendered in stereo at 44.1 kHz and mastered to one loudness.
//
// A track is an intro played once and a loop played forever after it. The file holds the intro, a few
// seconds of the loop's first pass (while the intro's notes and echoes die away), then one whole loop
// period and half a second more of it: SDL_mixer goes back to `loopStart` at `loopStart + loopLength`,
// where the samples continue the period seamlessly.
#include <cstddef>
#include <string>
#include <vector>

namespace assetgen {

struct MusicTrack {
    std::string name;
    int index = 0;
    int sampleRate = 44100;
    std::vector<float> left, right;  // loopStart + loopLength samples and the run-on
    std::size_t introLength = 0;     // samples before the loop's material begins
    std::size_t loopStart = 0;       // samples; the loop plays [loopStart, loopStart + loopLength)
    std::size_t loopLength = 0;
    float bpm = 0;
    int loopBars = 0;
};

// Composes and renders track `index` (0 title … 6 boss round); loudness is not yet set.
MusicTrack composeTrack(int index);

// Scales the track to `targetLufs` integrated loudness (EBU R128) with a soft ceiling at `ceilingDb`
// dBFS that never changes a sample below its knee, so the loop stays periodic.
void master(MusicTrack& track, double targetLufs, double ceilingDb);

// Integrated loudness (LUFS) of a stereo buffer, and its true peak in dBTP when asked.
double measureLoudness(const std::vector<float>& l, const std::vector<float>& r, int rate, double* truePeakDb);

constexpr int kMusicTracks = 7;

}  // namespace assetgen
