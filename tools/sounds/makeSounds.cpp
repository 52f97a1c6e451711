// Synthesises the widget's three sounds and writes them as 16-bit PCM mono WAV files:
//   lock.wav  a soft latch "click-clack" (locking and unlocking the widget)
//   ting.wav  a bright little bell with a natural ring-out
//   till.wav  a gentle falling two-note chime
// Everything is computed from sines, decays and a seeded noise source, so every run writes the
// same bytes on every machine. Each file is read back and checked before we report success.
//
// Usage: makeSounds OUTPUT_FOLDER

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <numbers>
#include <string>
#include <vector>

namespace {

constexpr int sampleRate = 44100;
constexpr double peakDbfs = -6.0;
constexpr double twoPi = 2.0 * std::numbers::pi;

using Signal = std::vector<double>;

Signal silence(double seconds)
{
    return Signal(static_cast<std::size_t>(std::lround(seconds * sampleRate)), 0.0);
}

// Our own generator rather than <random>'s distributions, whose output differs between standard
// libraries; the files must not change when someone rebuilds with another compiler.
class Noise {
public:
    double next()
    {
        state ^= state << 13;
        state ^= state >> 17;
        state ^= state << 5;
        return static_cast<double>(state) / 2147483648.0 - 1.0;
    }

private:
    std::uint32_t state = 0x5A17C0DEu;
};

// One ringing mode of a struck object: a sine that starts at zero, rises over `attack` seconds
// (a raised cosine, so the onset has no corner to click) and dies away with time constant `decay`.
struct Mode {
    double frequency;
    double amplitude;
    double decay;
};

void strike(Signal& out, double at, double attack, const Mode& mode)
{
    const auto start = static_cast<std::size_t>(std::lround(at * sampleRate));
    for (std::size_t i = start; i < out.size(); ++i) {
        const double t = static_cast<double>(i - start) / sampleRate;
        const double rise = t < attack ? 0.5 - 0.5 * std::cos(std::numbers::pi * t / attack) : 1.0;
        const double envelope = rise * std::exp(-t / mode.decay);
        if (t > attack && envelope < 1e-6) break;
        out[i] += mode.amplitude * envelope * std::sin(twoPi * mode.frequency * t);
    }
}

// A short burst of low-passed noise: the scrape of two parts meeting, under the ringing modes.
void scrape(Signal& out, double at, double length, double amplitude, double cutoff, Noise& noise)
{
    const auto start = static_cast<std::size_t>(std::lround(at * sampleRate));
    const auto count = static_cast<std::size_t>(std::lround(length * sampleRate));
    const double smoothing = 1.0 - std::exp(-twoPi * cutoff / sampleRate);
    double low = 0.0;
    for (std::size_t n = 0; n < count && start + n < out.size(); ++n) {
        low += smoothing * (noise.next() - low);
        // Half a sine as the burst's envelope: starts and ends at zero.
        const double envelope = std::sin(std::numbers::pi * static_cast<double>(n) / count);
        out[start + n] += amplitude * envelope * low;
    }
}

// Gentle one-pole low-pass over the whole sound: takes the hard edge off the clicks.
void soften(Signal& signal, double cutoff)
{
    const double smoothing = 1.0 - std::exp(-twoPi * cutoff / sampleRate);
    double low = 0.0;
    for (double& s : signal) {
        low += smoothing * (s - low);
        s = low;
    }
}

// One-pole high-pass: the short low modes of the clicks leave a small offset that a DC blocker
// removes, so the sound sits centred on zero.
void blockDc(Signal& signal, double cutoff)
{
    const double r = std::exp(-twoPi * cutoff / sampleRate);
    double previousIn = 0.0;
    double previousOut = 0.0;
    for (double& s : signal) {
        const double in = s;
        s = in - previousIn + r * previousOut;
        previousIn = in;
        previousOut = s;
    }
}

// Raised-cosine fades at both ends, so the player never starts or stops on a non-zero sample.
void fade(Signal& signal, double fadeIn, double fadeOut)
{
    const auto in = static_cast<std::size_t>(std::lround(fadeIn * sampleRate));
    const auto out = static_cast<std::size_t>(std::lround(fadeOut * sampleRate));
    const std::size_t size = signal.size();
    for (std::size_t i = 0; i < in && i < size; ++i)
        signal[i] *= 0.5 - 0.5 * std::cos(std::numbers::pi * static_cast<double>(i) / in);
    for (std::size_t i = 0; i < out && i < size; ++i)
        signal[size - 1 - i] *= 0.5 - 0.5 * std::cos(std::numbers::pi * static_cast<double>(i) / out);
}

void normalise(Signal& signal)
{
    double peak = 0.0;
    for (double s : signal) peak = std::max(peak, std::abs(s));
    const double gain = std::pow(10.0, peakDbfs / 20.0) / peak;
    for (double& s : signal) s *= gain;
}

Signal lockSound()
{
    Signal out = silence(0.150);
    Noise noise;
    // The latch: a small, bright click as the catch lets go...
    const double click = 0.004;
    for (const Mode& m : {Mode{2150.0, 0.55, 0.0045}, Mode{3480.0, 0.30, 0.0030},
                          Mode{720.0, 0.35, 0.0090}})
        strike(out, click, 0.0004, m);
    scrape(out, click, 0.004, 0.35, 3500.0, noise);
    // ...and a lower, fuller clack as the bolt seats.
    const double clack = 0.062;
    for (const Mode& m : {Mode{1580.0, 0.60, 0.0070}, Mode{2690.0, 0.30, 0.0045},
                          Mode{470.0, 0.55, 0.0160}, Mode{260.0, 0.25, 0.0220}})
        strike(out, clack, 0.0006, m);
    scrape(out, clack, 0.006, 0.45, 2500.0, noise);
    soften(out, 6000.0);
    blockDc(out, 40.0);
    fade(out, 0.002, 0.020);
    normalise(out);
    return out;
}

Signal tingSound()
{
    Signal out = silence(0.500);
    // A small struck bar: the partials of a free bar (1 : 2.756 : 5.404) over A6, the fundamental
    // doubled by a slightly detuned twin so the ring shimmers a little as real metal does.
    const double f = 1760.0;
    const double at = 0.001;
    const double attack = 0.0015;
    for (const Mode& m : {Mode{f, 0.62, 0.150}, Mode{f * 1.0021, 0.38, 0.130},
                          Mode{f * 2.756, 0.30, 0.055}, Mode{f * 5.404, 0.10, 0.020},
                          Mode{f * 0.5, 0.05, 0.090}})
        strike(out, at, attack, m);
    fade(out, 0.001, 0.050);
    normalise(out);
    return out;
}

Signal tillSound()
{
    Signal out = silence(0.600);
    // Two soft chime bars, E6 then C6 (a falling major third), each with a quiet octave and
    // twelfth so the tone is round rather than pure; the first rings on under the second.
    const auto chime = [&out](double at, double f, double level) {
        for (const Mode& m : {Mode{f, level, 0.230}, Mode{f * 2.0, level * 0.20, 0.090},
                              Mode{f * 3.0, level * 0.07, 0.045}})
            strike(out, at, 0.004, m);
    };
    chime(0.002, 1318.51, 0.85);
    chime(0.190, 1046.50, 1.00);
    fade(out, 0.002, 0.080);
    normalise(out);
    return out;
}

std::vector<std::int16_t> quantise(const Signal& signal)
{
    std::vector<std::int16_t> samples;
    samples.reserve(signal.size());
    for (double s : signal) {
        const long value = std::lround(std::clamp(s, -1.0, 1.0) * 32767.0);
        samples.push_back(static_cast<std::int16_t>(value));
    }
    return samples;
}

// RIFF is little-endian whatever the host is; bytes are written one by one.
void put16(std::vector<unsigned char>& b, std::uint32_t v)
{
    b.push_back(static_cast<unsigned char>(v & 0xFF));
    b.push_back(static_cast<unsigned char>((v >> 8) & 0xFF));
}

void put32(std::vector<unsigned char>& b, std::uint32_t v)
{
    put16(b, v & 0xFFFF);
    put16(b, v >> 16);
}

void putTag(std::vector<unsigned char>& b, const char (&tag)[5])
{
    b.insert(b.end(), tag, tag + 4);
}

std::vector<unsigned char> wavBytes(const std::vector<std::int16_t>& samples)
{
    const auto dataSize = static_cast<std::uint32_t>(samples.size() * 2);
    std::vector<unsigned char> b;
    putTag(b, "RIFF");
    put32(b, 36 + dataSize);
    putTag(b, "WAVE");
    putTag(b, "fmt ");
    put32(b, 16);             // size of the format chunk
    put16(b, 1);              // PCM
    put16(b, 1);              // mono
    put32(b, sampleRate);
    put32(b, sampleRate * 2); // bytes per second
    put16(b, 2);              // bytes per frame
    put16(b, 16);             // bits per sample
    putTag(b, "data");
    put32(b, dataSize);
    for (std::int16_t s : samples) put16(b, static_cast<std::uint16_t>(s));
    return b;
}

std::uint32_t get16(const std::vector<unsigned char>& b, std::size_t at)
{
    return b[at] | (static_cast<std::uint32_t>(b[at + 1]) << 8);
}

std::uint32_t get32(const std::vector<unsigned char>& b, std::size_t at)
{
    return get16(b, at) | (get16(b, at + 2) << 16);
}

bool hasTag(const std::vector<unsigned char>& b, std::size_t at, const char* tag)
{
    return std::equal(tag, tag + 4, b.begin() + static_cast<std::ptrdiff_t>(at));
}

// Reads the file back as a player would and checks what matters to one: a well-formed canonical
// header, the promised format, a peak at the intended level with headroom, and silent ends.
bool verify(const std::filesystem::path& path)
{
    std::ifstream in(path, std::ios::binary);
    const std::vector<unsigned char> b{std::istreambuf_iterator<char>(in), {}};
    const auto fail = [&path](const char* why) {
        std::fprintf(stderr, "%s: %s\n", path.string().c_str(), why);
        return false;
    };
    if (b.size() < 44 || !hasTag(b, 0, "RIFF") || !hasTag(b, 8, "WAVE") ||
        !hasTag(b, 12, "fmt ") || !hasTag(b, 36, "data"))
        return fail("not a canonical RIFF/WAVE file");
    if (get32(b, 4) != b.size() - 8) return fail("RIFF size does not match the file size");
    if (get32(b, 16) != 16 || get16(b, 20) != 1 || get16(b, 22) != 1 ||
        get32(b, 24) != sampleRate || get32(b, 28) != sampleRate * 2 || get16(b, 32) != 2 ||
        get16(b, 34) != 16)
        return fail("format is not 16-bit PCM mono at 44100 Hz");
    const std::uint32_t dataSize = get32(b, 40);
    if (dataSize != b.size() - 44 || dataSize % 2 != 0 || dataSize == 0)
        return fail("data size does not match the file");

    const std::size_t count = dataSize / 2;
    int peak = 0;
    for (std::size_t i = 0; i < count; ++i) {
        const auto s = static_cast<std::int16_t>(get16(b, 44 + 2 * i));
        peak = std::max(peak, std::abs(static_cast<int>(s)));
    }
    const double peakDb = 20.0 * std::log10(peak / 32768.0);
    if (std::abs(peakDb - peakDbfs) > 0.1) return fail("peak is not at the intended level");
    const auto first = static_cast<std::int16_t>(get16(b, 44));
    const auto last = static_cast<std::int16_t>(get16(b, 44 + 2 * (count - 1)));
    if (std::abs(first) > 16 || std::abs(last) > 16) return fail("does not start and end silent");

    std::printf("%-9s %4zu ms  peak %.2f dBFS  %zu bytes\n", path.filename().string().c_str(),
                count * 1000 / sampleRate, peakDb, b.size());
    return true;
}

bool write(const std::filesystem::path& path, const Signal& signal)
{
    const std::vector<unsigned char> bytes = wavBytes(quantise(signal));
    {
        std::ofstream out(path, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(bytes.data()),
                  static_cast<std::streamsize>(bytes.size()));
        if (!out) {
            std::fprintf(stderr, "%s: cannot write\n", path.string().c_str());
            return false;
        }
    }
    return verify(path);
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s OUTPUT_FOLDER\n", argv[0]);
        return 2;
    }
    const std::filesystem::path folder = argv[1];
    std::error_code error;
    std::filesystem::create_directories(folder, error);
    if (error) {
        std::fprintf(stderr, "%s: %s\n", folder.string().c_str(), error.message().c_str());
        return 1;
    }
    bool ok = write(folder / "lock.wav", lockSound());
    ok = write(folder / "ting.wav", tingSound()) && ok;
    ok = write(folder / "till.wav", tillSound()) && ok;
    return ok ? 0 : 1;
}
