// Pictures kept ready in the cache folder: drawn only when made from the very picture file at the
// very size asked, whole; anything else is decoded from the picture file as if there were none.

#include "graphics/pictureCache.h"
#include "graphics/readyPicture.h"
#include "nonRegularFiles.h"
#include "platform/systemPath.h"
#include "scopedUmask.h"
#include "testSupport.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImageReader>
#include <QPainter>

#include <functional>

namespace {

const QColor kDecoded = Qt::red;
const QColor kKeptReady = Qt::blue;

class ReadyPictures : public ZavoziTest {
protected:
    void SetUp() override
    {
        ZavoziTest::SetUp();
        folder = scratch() + QStringLiteral("/cache");
        picture = paintedFile(QStringLiteral("picture.png"), {40, 30});
    }

    // A picture file of one colour inside a transparent border.
    QString paintedFile(const QString& name, QSize size) const
    {
        QImage image(size, QImage::Format_ARGB32);
        image.fill(Qt::transparent);
        QPainter(&image).fillRect(QRect(QPoint(), size).adjusted(2, 2, -2, -2), kDecoded);
        const QString path = scratch() + QLatin1Char('/') + name;
        image.save(path);
        return path;
    }

    static ReadySource sourceOf(const QString& path, QSize size = {40, 30})
    {
        const QFileInfo file(path);
        return {nativePath(path), file.size(), file.lastModified().toMSecsSinceEpoch(), size};
    }

    QString readyFile() const { return folder + QStringLiteral("/picture.ready"); }

    // A ready copy of another colour than the picture's, so a drawing tells where it came from.
    void keepBlueCopy(const ReadySource& source, QSize pixels = {20, 15}) const
    {
        QImage blue(pixels, QImage::Format_ARGB32_Premultiplied);
        blue.fill(kKeptReady);
        ASSERT_TRUE(writeReadyPicture(readyFile(), source, blue));
    }

    // The colour at the middle of the picture drawn at `pixels` by a fresh cache.
    QColor drawnColour(QSize pixels = {20, 15}) const
    {
        PictureCache cache;
        cache.setReadyFolder(folder);
        EXPECT_EQ(cache.add(QStringLiteral("picture"), picture), PictureCache::AddResult::Added);
        EXPECT_EQ(cache.size(QStringLiteral("picture")), QImageReader(picture).size());
        const QImage& drawn = cache.scaledCopy(QStringLiteral("picture"), pixels, 2.0);
        EXPECT_EQ(drawn.size(), pixels);
        EXPECT_EQ(drawn.devicePixelRatio(), 2.0);
        return drawn.pixelColor(pixels.width() / 2, pixels.height() / 2);
    }

    QString folder;
    QString picture;
};

TEST_F(ReadyPictures, AMatchingCopyIsDrawnWithoutDecodingThePicture)
{
    keepBlueCopy(sourceOf(picture));
    EXPECT_EQ(drawnColour(), kKeptReady);
}

TEST_F(ReadyPictures, ACopyThatDoesNotMatchIsNeverDrawn)
{
    const auto rewriteFile = [](const QString& file, auto change) {
        QFile out(file);
        ASSERT_TRUE(out.open(QIODevice::ReadWrite));
        QByteArray bytes = out.readAll();
        change(bytes);
        ASSERT_TRUE(out.resize(0));
        out.seek(0);
        out.write(bytes);
    };
    // clang-format off
    const struct {
        const char* what;
        std::function<void()> arrange;
        QSize drawnAt;
    } cases[] = {
        {"the picture was changed since",
         [this] {
             keepBlueCopy(sourceOf(picture));
             paintedFile(QStringLiteral("picture.png"), {44, 30});
         }, {20, 15}},
        {"the picture's time changed, its length did not",
         [this] {
             ReadySource older = sourceOf(picture);
             older.modifiedMs -= 2000;
             keepBlueCopy(older);
         }, {20, 15}},
        {"the picture's length differs",
         [this] {
             ReadySource other = sourceOf(picture);
             other.bytes += 1;
             keepBlueCopy(other);
         }, {20, 15}},
        {"made from another picture file",
         [this] {
             const QString twin = scratch() + QStringLiteral("/twin.png");
             ASSERT_TRUE(QFile::copy(picture, twin));
             QFile(twin).setFileTime(QFileInfo(picture).lastModified(),
                                     QFileDevice::FileModificationTime);
             ReadySource source = sourceOf(twin);
             ASSERT_EQ(source.bytes, sourceOf(picture).bytes);
             keepBlueCopy(source);
         }, {20, 15}},
        {"kept at another size",
         [this] { keepBlueCopy(sourceOf(picture), {20, 15}); }, {22, 16}},
        {"cut short",
         [this, rewriteFile] {
             keepBlueCopy(sourceOf(picture));
             rewriteFile(readyFile(), [](QByteArray& bytes) { bytes.chop(1); });
         }, {20, 15}},
        {"one pixel byte damaged",
         [this, rewriteFile] {
             keepBlueCopy(sourceOf(picture));
             rewriteFile(readyFile(), [](QByteArray& bytes) { bytes[bytes.size() - 100] ^= 1; });
         }, {20, 15}},
        {"its header damaged",
         [this, rewriteFile] {
             keepBlueCopy(sourceOf(picture));
             rewriteFile(readyFile(), [](QByteArray& bytes) { bytes[12] ^= 0x40; });
         }, {20, 15}},
        {"no ready copy but an empty file",
         [this, rewriteFile] {
             keepBlueCopy(sourceOf(picture));
             rewriteFile(readyFile(), [](QByteArray& bytes) { bytes.clear(); });
         }, {20, 15}},
    };
    // clang-format on
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        QDir(folder).removeRecursively();
        picture = paintedFile(QStringLiteral("picture.png"), {40, 30});
        c.arrange();
        ASSERT_TRUE(QFile::exists(readyFile()));
        EXPECT_EQ(drawnColour(c.drawnAt), kDecoded);
    }
}

TEST_F(ReadyPictures, TheCopyDrawnIsKeptOnlyWhenItIsNotThereAlready)
{
    PictureCache cache;
    cache.setReadyFolder(folder);
    ASSERT_EQ(cache.add(QStringLiteral("picture"), picture), PictureCache::AddResult::Added);
    cache.keepReady(QStringLiteral("picture"));
    EXPECT_FALSE(QFile::exists(readyFile())) << "nothing drawn, nothing kept";

    const QImage drawn = cache.scaledCopy(QStringLiteral("picture"), {20, 15});
    cache.keepReady(QStringLiteral("picture"));
    ASSERT_TRUE(QFile::exists(readyFile()));
    EXPECT_EQ(readReadyPicture(readyFile(), sourceOf(picture), {20, 15}), drawn)
        << "the very pixels drawn";

    const QFileInfo kept(readyFile());
    cache.keepReady(QStringLiteral("picture"));
    EXPECT_EQ(QFileInfo(readyFile()).fileTime(QFileDevice::FileModificationTime),
              kept.fileTime(QFileDevice::FileModificationTime))
        << "the same copy is not written again";

    // A start that drew from the ready copy does not write it back either.
    PictureCache later;
    later.setReadyFolder(folder);
    ASSERT_EQ(later.add(QStringLiteral("picture"), picture), PictureCache::AddResult::Added);
    EXPECT_EQ(later.scaledCopy(QStringLiteral("picture"), {20, 15}), drawn);
    ASSERT_TRUE(QFile::remove(readyFile()));
    later.keepReady(QStringLiteral("picture"));
    EXPECT_FALSE(QFile::exists(readyFile()));

    // Resized, it keeps the new size; the picture is decoded for i
    const QImage larger = later.scaledCopy(QStringLiteral("picture"), {30, 22});
    EXPECT_EQ(larger.pixelColor(15, 11), kDecoded);
    later.keepReady(QStringLiteral("picture"));
    EXPECT_EQ(readReadyPicture(readyFile(), sourceOf(picture), {30, 22}), larger);
}

TEST_F(ReadyPictures, WithoutAFolderNothingIsKept)
{
    PictureCache cache;
    ASSERT_EQ(cache.add(QStringLiteral("picture"), picture), PictureCache::AddResult::Added);
    cache.scaledCopy(QStringLiteral("picture"), {20, 15});
    cache.keepReady(QStringLiteral("picture"));
    EXPECT_FALSE(QDir(folder).exists());
}

// The cache shows what the user looks at: whatever the umask, the folder and the copies made
// are the user's alone, while a copy the user opened up keeps its mode when it is replaced.
TEST_F(ReadyPictures, TheCacheIsTheUsersAloneWhateverTheUmask)
{
    folder = scratch() + QStringLiteral("/cache home/Zavozi");
    for (const mode_t mask : {mode_t(0), mode_t(0277)}) {
        SCOPED_TRACE(mask);
        QDir(scratch() + QStringLiteral("/cache home")).removeRecursively();
        {
            const ScopedUmask scoped(mask);
            keepBlueCopy(sourceOf(picture));
        }
        EXPECT_EQ(modeAt(QFile::encodeName(QFileInfo(folder).path())), 0700);
        EXPECT_EQ(modeAt(QFile::encodeName(folder)), 0700);
        EXPECT_EQ(modeAt(QFile::encodeName(readyFile())), 0600);
    }

    const ScopedUmask scoped(0);
    ASSERT_TRUE(QFile::setPermissions(readyFile(), QFile::ReadOwner | QFile::WriteOwner |
                                                       QFile::ReadGroup | QFile::ReadOther));
    keepBlueCopy(sourceOf(picture), {10, 7});
    EXPECT_FALSE(readReadyPicture(readyFile(), sourceOf(picture), {10, 7}).isNull())
        << "the copy was replaced";
    EXPECT_EQ(modeAt(QFile::encodeName(readyFile())), 0644);
}

// A FIFO, a device or a folder where the ready copy belongs is no copy: it is read as none, at
// once, and the picture is decoded as if the cache were empty; what stands there is left alone.
TEST_F(ReadyPictures, AReadyCopyThatIsNoFileIsNoneAndHoldsNothingUp)
{
    for (const NonRegularFile& kind : nonRegularFiles()) {
        QDir(folder).removeRecursively();
        QDir().mkpath(folder);
        if (!kind.make(readyFile())) continue;
        const mode_t placed = fileTypeAt(readyFile());
        std::optional<ReadyHeader> header;
        QImage copy;
        QColor drawn;
        EXPECT_TRUE(endsPromptly(
            [&] {
                header = readReadyHeader(readyFile());
                copy = readReadyPicture(readyFile(), sourceOf(picture), {20, 15});
                drawn = drawnColour();
            },
            readyFile()))
            << kind.name;
        EXPECT_FALSE(header) << kind.name;
        EXPECT_TRUE(copy.isNull()) << kind.name;
        EXPECT_EQ(drawn, kDecoded) << kind.name;
        EXPECT_EQ(fileTypeAt(readyFile()), placed) << kind.name << ": left as it is";
    }
}

} // namespace
