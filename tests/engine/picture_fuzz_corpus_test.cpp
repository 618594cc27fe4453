// The committed corpus of the picture header fuzz target replayed as a normal
// test, under the same checks the target makes.
#include "fuzz/picture_header_target.h"
#include "support/test_support.h"

#include <QDir>
#include <gtest/gtest.h>

TEST(FuzzCorpus, PictureHeaderInputsPass)
{
    const QDir corpus(QStringLiteral(STAMPWELL_SOURCE_DIR "/tests/fuzz/corpus/picture_header"));
    const QStringList files = corpus.entryList(QDir::Files);
    ASSERT_FALSE(files.isEmpty());
    for (const QString& name : files) {
        const QByteArray bytes = testing_support::readAll(corpus.filePath(name));
        const auto fault = pictureHeaderFault(reinterpret_cast<const uint8_t*>(bytes.constData()), size_t(bytes.size()));
        EXPECT_FALSE(fault.has_value()) << name.toStdString() << ": " << qPrintable(fault.value_or(QString()));
    }
}
