// The committed fuzz corpus replayed as a normal test, under the same checks
// the fuzz target makes.
#include "fuzz/iptc_picture_target.h"
#include "support/test_support.h"

#include <QDir>
#include <gtest/gtest.h>

TEST(FuzzCorpus, IptcPictureInputsPass)
{
    const QDir corpus(QStringLiteral(STAMPWELL_SOURCE_DIR "/tests/fuzz/corpus/iptc_picture"));
    const QStringList files = corpus.entryList(QDir::Files);
    ASSERT_FALSE(files.isEmpty());
    for (const QString& name : files) {
        const QByteArray bytes = testing_support::readAll(corpus.filePath(name));
        const auto fault = iptcPictureFault(reinterpret_cast<const uint8_t*>(bytes.constData()), size_t(bytes.size()));
        EXPECT_FALSE(fault.has_value()) << name.toStdString() << ": " << qPrintable(fault.value_or(QString()));
    }
}
