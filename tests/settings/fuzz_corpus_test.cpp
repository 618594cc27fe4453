// The committed fuzz corpus of the tagged-text reader runs as an ordinary test.
#include "fuzz/tagged_text_check.h"
#include "support/test_support.h"

#include <QDir>
#include <gtest/gtest.h>

TEST(FuzzCorpus, TaggedTextReaderHoldsItsProperties)
{
    const QDir corpus(QStringLiteral(STAMPWELL_SOURCE_DIR "/tests/fuzz/corpus/tagged_text"));
    const QStringList files = corpus.entryList(QDir::Files);
    ASSERT_FALSE(files.isEmpty());
    for (const QString& name : files) {
        const auto fault = fuzz_checks::taggedTextFault(testing_support::readAll(corpus.filePath(name)));
        EXPECT_FALSE(fault.has_value()) << name.toStdString() << ": " << qPrintable(fault.value_or(QString()));
    }
}
