// musiccheck: renders tunes and prints what an ear would check first: the length before and
// after the loop point, the peak and the loudness (RMS) of the looped part. With --wav it also
// writes the clip (the intro, then the loop body twice, so the seam can be looked at).
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <exception>
#include <fstream>
#include <string>
#include <vector>

#include "platform/audio/music_definition.h"
#include "platform/audio/music_render.h"

namespace {

// Low byte first, as WAV requires, whatever the byte order of the machine: 0x1234 is written as 34
// 12.
void put16(std::ofstream& out, std::uint16_t v) {
    out.put(static_cast<char>(v & 0xff));
    out.put(static_cast<char>(v >> 8));
}

void put32(std::ofstream& out, std::uint32_t v) {
    put16(out, static_cast<std::uint16_t>(v & 0xffff));
    put16(out, static_cast<std::uint16_t>(v >> 16));
}

void writeWav(const std::string& path, const std::vector<float>& samples) {
    std::ofstream out(path, std::ios::binary);
    // Two bytes per sample, as the clip is 16-bit mono. The header needs this size before any
    // sample is written.
    const auto bytes = static_cast<std::uint32_t>(samples.size() * 2);
    out.write("RIFF", 4);
    // The RIFF size leaves out its own 8-byte chunk header: of the 44 header bytes 36 remain, plus
    // the data.
    put32(out, 36 + bytes);
    out.write("WAVEfmt ", 8);
    put32(out, 16);
    put16(out, 1);  // PCM
    put16(out, 1);  // mono
    put32(out, platform::kAudioSampleRate);
    // Bytes per second, followed by bytes per sample frame and bits per sample. These must change
    // together with the format of the samples written below.
    put32(out, platform::kAudioSampleRate * 2);
    put16(out, 2);
    put16(out, 16);
    out.write("data", 4);
    put32(out, bytes);
    // Clamping comes before scaling, since a sample above 1.0 would otherwise wrap to a loud
    // negative value. 1.0 becomes 32767 and -1.0 becomes -32767.
    for (float v : samples)
        put16(out, static_cast<std::uint16_t>(
                       static_cast<std::int16_t>(std::lround(std::clamp(v, -1.0f, 1.0f) * 32767))));
}

}  // namespace

int main(int argc, char** argv) {
    std::string wav;
    std::vector<std::string> files;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "--wav" && i + 1 < argc)
            wav = argv[++i];
        else
            files.push_back(arg);
    }
    // With --wav there is one output path, so exactly one tune is accepted.
    if (files.empty() || (!wav.empty() && files.size() != 1)) {
        std::fprintf(stderr,
                     "usage: musiccheck TUNE.music... | musiccheck --wav OUT.wav TUNE.music\n");
        return 2;
    }
    try {
        for (const std::string& file : files) {
            const platform::MusicDefinition m = platform::loadMusicDefinition(file);
            const platform::AudioClip clip = platform::renderMusic(m, file);
            const std::vector<float>& s = clip.samples;
            float peak = 0;
            // The peak covers the whole clip, intro included, while both loudness figures start at
            // the loop point.
            for (float v : s) peak = std::max(peak, std::abs(v));
            double sum = 0;
            // Summed in double, because a float total would lose small squares over a long tune.
            for (std::size_t i = clip.loopStart; i < s.size(); ++i) sum += double(s[i]) * s[i];
            const double rms =
                std::sqrt(sum / double(std::max<std::size_t>(1, s.size() - clip.loopStart)));
            const double rate = platform::kAudioSampleRate;
            // The quietest second of the looped part: a hole in the music shows here.
            double quietest = 1;
            // Window length in samples. Only whole seconds are measured: a loop of 2.5 s gives two
            // windows and its last half second is left out. A loop under one second gives none,
            // and the printed value stays at 1.
            const auto second = static_cast<std::size_t>(rate);
            for (std::size_t at = clip.loopStart; at + second <= s.size(); at += second) {
                double part = 0;
                for (std::size_t i = at; i < at + second; ++i) part += double(s[i]) * s[i];
                quietest = std::min(quietest, std::sqrt(part / double(second)));
            }
            std::printf(
                "%-40s intro %6.2f s  loop %6.2f s  peak %.3f  rms %.4f  quietest second %.4f\n",
                file.c_str(), double(clip.loopStart) / rate,
                double(s.size() - clip.loopStart) / rate, peak, rms, quietest);
            if (!wav.empty()) {
                std::vector<float> out(s.begin(), s.end());
                // Appends the loop body once more. With 10 samples and the loop starting at 4, the
                // result has 16 samples and the seam lies at index 10.
                out.insert(out.end(), s.begin() + static_cast<long>(clip.loopStart), s.end());
                writeWav(wav, out);
            }
        }
    } catch (const std::exception& e) {
        // The first tune that fails ends the run; lines printed for earlier tunes stay.
        std::fprintf(stderr, "%s\n", e.what());
        return 2;
    }
    return 0;
}
