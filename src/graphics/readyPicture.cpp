#include "graphics/readyPicture.h"

#include "platform/privateFiles.h"
#include "platform/regularFile.h"

#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

#include <cstring>

namespace {

// The file: this fixed part, the source's path (UTF-8), the pixels row by row (premultiplied
// ARGB, four bytes each) and a check sum of everything before it. Numbers are in the machine's own
// byte order: the file is a cache of this machine's, never carried elsewhere.
constexpr char kMagic[8] = {'Z', 'V', 'Z', 'R', 'E', 'A', 'D', 'Y'};
constexpr quint32 kVersion = 1;
constexpr int kLargestSide = 16384;
constexpr quint32 kLongestPath = 65536;

struct Fixed {
    char magic[8];
    quint32 version;
    qint32 width;
    qint32 height;
    qint32 sourceWidth;
    qint32 sourceHeight;
    quint32 pathBytes;
    qint64 sourceBytes;
    qint64 sourceModifiedMs;
};
static_assert(sizeof(Fixed) == 48, "the fixed part has no padding");

// A quick 64-bit check sum, eight bytes a step: enough to tell a damaged file, not a secret.
class CheckSum {
public:
    void add(const void* data, qsizetype length)
    {
        auto* bytes = static_cast<const uchar*>(data);
        for (; length >= 8; bytes += 8, length -= 8) {
            quint64 word;
            std::memcpy(&word, bytes, 8);
            step(word);
        }
        for (; length > 0; ++bytes, --length) step(*bytes);
    }
    quint64 value() const { return mValue; }

private:
    void step(quint64 word)
    {
        mValue = (mValue ^ word) * 0x9E3779B97F4A7C15ull;
        mValue ^= mValue >> 29;
    }
    quint64 mValue = 0xCBF29CE484222325ull;
};

bool plausible(qint32 width, qint32 height)
{
    return width > 0 && height > 0 && width <= kLargestSide && height <= kLargestSide;
}

qint64 pixelBytes(qint32 width, qint32 height)
{
    return qint64(width) * height * 4;
}

struct Head {
    Fixed fixed;
    QByteArray path;
};

// The fixed part and the path, when they describe a ready copy and the file has exactly the
// length they give.
std::optional<Head> readHead(QFile& file)
{
    Head head;
    Fixed& fixed = head.fixed;
    if (file.read(reinterpret_cast<char*>(&fixed), sizeof fixed) != qint64(sizeof fixed))
        return std::nullopt;
    if (std::memcmp(fixed.magic, kMagic, sizeof kMagic) != 0 || fixed.version != kVersion ||
        !plausible(fixed.width, fixed.height) ||
        !plausible(fixed.sourceWidth, fixed.sourceHeight) || fixed.pathBytes > kLongestPath)
        return std::nullopt;
    const qint64 length =
        qint64(sizeof fixed) + fixed.pathBytes + pixelBytes(fixed.width, fixed.height) + 8;
    if (file.size() != length) return std::nullopt;
    head.path = file.read(fixed.pathBytes);
    if (head.path.size() != qsizetype(fixed.pathBytes)) return std::nullopt;
    return head;
}

ReadyHeader headerOf(const Head& head)
{
    const Fixed& fixed = head.fixed;
    return {{QString::fromUtf8(head.path), fixed.sourceBytes, fixed.sourceModifiedMs,
             QSize(fixed.sourceWidth, fixed.sourceHeight)},
            QSize(fixed.width, fixed.height)};
}

} // namespace

std::optional<ReadyHeader> readReadyHeader(const QString& file)
{
    QFile ready(file);
    // Anything but a regular file is no ready copy: a FIFO here would hold start-up for ever.
    if (!openRegularFile(ready)) return std::nullopt;
    const std::optional<Head> head = readHead(ready);
    if (!head) return std::nullopt;
    return headerOf(*head);
}

QImage readReadyPicture(const QString& file, const ReadySource& source, QSize pixels)
{
    QFile ready(file);
    if (!openRegularFile(ready)) return {};
    const std::optional<Head> head = readHead(ready);
    if (!head) return {};
    const ReadyHeader header = headerOf(*head);
    if (!(header.source == source) || header.pixels != pixels) return {};

    QImage copy(pixels, QImage::Format_ARGB32_Premultiplied);
    if (copy.isNull() || copy.bytesPerLine() != qsizetype(pixels.width()) * 4) return {};
    const qint64 bytes = pixelBytes(pixels.width(), pixels.height());
    if (ready.read(reinterpret_cast<char*>(copy.bits()), bytes) != bytes) return {};
    quint64 stored = 0;
    if (ready.read(reinterpret_cast<char*>(&stored), sizeof stored) != qint64(sizeof stored))
        return {};
    CheckSum sum;
    sum.add(&head->fixed, sizeof head->fixed);
    sum.add(head->path.constData(), head->path.size());
    sum.add(copy.constBits(), bytes);
    if (sum.value() != stored) return {};
    return copy;
}

bool writeReadyPicture(const QString& file, const ReadySource& source, const QImage& copy)
{
    if (!plausible(copy.width(), copy.height()) ||
        !plausible(source.size.width(), source.size.height()))
        return false;
    const QImage pixels = copy.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    const QByteArray path = source.path.toUtf8();
    if (pixels.isNull() || pixels.bytesPerLine() != qsizetype(pixels.width()) * 4 ||
        quint32(path.size()) > kLongestPath)
        return false;

    Fixed fixed{};
    std::memcpy(fixed.magic, kMagic, sizeof kMagic);
    fixed.version = kVersion;
    fixed.width = pixels.width();
    fixed.height = pixels.height();
    fixed.sourceWidth = source.size.width();
    fixed.sourceHeight = source.size.height();
    fixed.pathBytes = quint32(path.size());
    fixed.sourceBytes = source.bytes;
    fixed.sourceModifiedMs = source.modifiedMs;

    if (!makePrivateFolder(QFileInfo(file).path()) || holdsNonRegularFile(file)) return false;
    // A copy replaced keeps the old one's mode; a new one is the user's alone.
    const bool replacing = QFileInfo::exists(file);
    QSaveFile out(file);
    if (!out.open(QIODevice::WriteOnly)) return false;
    if (!replacing && !out.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner)) {
        out.cancelWriting();
        return false;
    }
    CheckSum sum;
    const auto put = [&](const void* data, qsizetype length) {
        sum.add(data, length);
        return out.write(static_cast<const char*>(data), length) == length;
    };
    // Read back in the same three pieces, so the sum comes out the same.
    bool written = put(&fixed, sizeof fixed) && put(path.constData(), path.size()) &&
                   put(pixels.constBits(), pixelBytes(fixed.width, fixed.height));
    const quint64 stored = sum.value();
    written = written && out.write(reinterpret_cast<const char*>(&stored), sizeof stored) ==
                             qint64(sizeof stored);
    if (!written) {
        out.cancelWriting();
        return false;
    }
    return out.commit();
}
