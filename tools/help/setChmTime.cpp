// Sets the two build times that Free Pascal's chmcmd stamps into a compiled help file, so that
// the same pages always compile to the same bytes.
//
//   setChmTime FILE SECONDS
//
// SECONDS is a Unix time (the build's SOURCE_DATE_EPOCH); chmcmd stores the milliseconds of the
// day, in UTC here: big-endian in the file header at 0x10 and little-endian in the first entry of
// the /#SYSTEM file (code 10, four bytes). The file is checked to be the layout chmcmd writes
// before a byte is changed; anything else is refused.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

namespace {

using Bytes = std::vector<unsigned char>;

std::uint64_t readLe(const Bytes& data, std::size_t at, int size)
{
    std::uint64_t value = 0;
    for (int i = size - 1; i >= 0; --i)
        value = (value << 8) | data[at + static_cast<std::size_t>(i)];
    return value;
}

// A number of the directory: seven bits a byte, most significant first, the high bit set on
// every byte but the last.
std::optional<std::uint64_t> readEncodedInt(const Bytes& data, std::size_t& at, std::size_t end)
{
    std::uint64_t value = 0;
    for (int count = 0; at < end && count < 9; ++count) {
        const unsigned char byte = data[at++];
        value = (value << 7) | (byte & 0x7f);
        if (!(byte & 0x80)) return value;
    }
    return std::nullopt;
}

// The offset in the file of the content of NAME in the uncompressed section 0, found through the
// listing chunks (PMGL) of the directory.
std::optional<std::uint64_t> findInSection0(const Bytes& data, const std::string& name)
{
    const std::uint64_t directory = readLe(data, 0x48, 8);
    const std::uint64_t directoryLength = readLe(data, 0x50, 8);
    const std::uint64_t content = readLe(data, 0x58, 8);
    if (directory + directoryLength > data.size() || directoryLength < 0x54 ||
        data[directory] != 'I' || data[directory + 1] != 'T' || data[directory + 2] != 'S' ||
        data[directory + 3] != 'P')
        return std::nullopt;
    const std::uint64_t headerLength = readLe(data, directory + 0x08, 4);
    const std::uint64_t chunkLength = readLe(data, directory + 0x10, 4);
    if (chunkLength < 20 || headerLength > directoryLength) return std::nullopt;
    for (std::uint64_t chunk = directory + headerLength;
         chunk + chunkLength <= directory + directoryLength; chunk += chunkLength) {
        if (data[chunk] != 'P' || data[chunk + 1] != 'M' || data[chunk + 2] != 'G' ||
            data[chunk + 3] != 'L')
            continue;
        const std::uint64_t freeSpace = readLe(data, chunk + 4, 4);
        if (freeSpace > chunkLength - 20) return std::nullopt;
        std::size_t at = chunk + 20;
        const std::size_t end = chunk + chunkLength - freeSpace;
        while (at < end) {
            const auto length = readEncodedInt(data, at, end);
            if (!length || *length > end - at) return std::nullopt;
            const std::string entry(data.begin() + static_cast<std::ptrdiff_t>(at),
                                    data.begin() + static_cast<std::ptrdiff_t>(at + *length));
            at += *length;
            const auto section = readEncodedInt(data, at, end);
            const auto offset = readEncodedInt(data, at, end);
            const auto size = readEncodedInt(data, at, end);
            if (!section || !offset || !size) return std::nullopt;
            if (entry == name && *section == 0 && content + *offset + *size <= data.size())
                return content + *offset;
        }
    }
    return std::nullopt;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 3) {
        std::fprintf(stderr, "usage: %s FILE SECONDS\n", argv[0]);
        return 2;
    }
    char* rest = nullptr;
    const long long seconds = std::strtoll(argv[2], &rest, 10);
    if (*argv[2] == '\0' || *rest != '\0' || seconds < 0) {
        std::fprintf(stderr, "%s: not a time in seconds: %s\n", argv[0], argv[2]);
        return 2;
    }
    const auto milliseconds = static_cast<std::uint32_t>(seconds % 86400 * 1000);

    Bytes data;
    {
        std::ifstream in(argv[1], std::ios::binary);
        data.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
        if (!in.good() && !in.eof()) data.clear();
    }
    // The version 3 header: the directory's place at 0x48, the content's at 0x58.
    if (data.size() < 0x60 || data[0] != 'I' || data[1] != 'T' || data[2] != 'S' ||
        data[3] != 'F' || readLe(data, 4, 4) != 3) {
        std::fprintf(stderr, "%s: %s is not a compiled help file of version 3\n", argv[0], argv[1]);
        return 1;
    }
    const auto system = findInSection0(data, "/#SYSTEM");
    // The /#SYSTEM file: a version, then entries of code, length and data; code 10 comes first.
    if (!system || *system + 12 > data.size() || readLe(data, *system + 4, 2) != 10 ||
        readLe(data, *system + 6, 2) != 4) {
        std::fprintf(stderr, "%s: %s has no build time where chmcmd puts it\n", argv[0], argv[1]);
        return 1;
    }
    for (int i = 0; i < 4; ++i) {
        data[0x10 + static_cast<std::size_t>(i)] =
            static_cast<unsigned char>(milliseconds >> (8 * (3 - i)));
        data[*system + 8 + static_cast<std::size_t>(i)] =
            static_cast<unsigned char>(milliseconds >> (8 * i));
    }
    std::ofstream out(argv[1], std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(data.data()),
              static_cast<std::streamsize>(data.size()));
    out.close();
    if (!out) {
        std::fprintf(stderr, "%s: cannot write %s\n", argv[0], argv[1]);
        return 1;
    }
    return 0;
}
