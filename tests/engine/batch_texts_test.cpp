// What the progress window says of a batch: the time left at the pace so
// far, and the summary of what it did.
#include "engine/batch_texts.h"

#include <gtest/gtest.h>

namespace {

// The time left follows from the pace so far: time passed divided by photos done, times photos
// still to do. Neighbouring rows sit on either side of a change in wording.
TEST(BatchTexts, TheTimeLeftComesOnceAFewPhotosSetThePace)
{
    struct Case {
        int done;
        int count;
        double secondsSoFar;
        const char* said;
    };
    // Three of ten in 6 s is 2 s each, so seven more take 14 s, said as 15. Five of 65 in 297 s
    // leaves 59.4 minutes, said as 59; in 299 s it leaves 59.8, said as an hour.
    const Case cases[] = {
        {0, 100, 0, ""},
        {2, 100, 60, ""}, // too few to tell
        {3, 100, 0.3, "A few seconds left"},
        {3, 10, 3, "A few seconds left"},
        {3, 10, 6, "About 15 seconds left"},
        {3, 10, 10.5, "About 25 seconds left"},
        {10, 20, 57, "About 55 seconds left"},
        {10, 20, 58, "About a minute left"},
        {10, 40, 60, "About 3 minutes left"},
        {38, 100, 120, "About 3 minutes left"},
        {10, 100, 595, "About 1 hour 30 minutes left"},
        {10, 1000, 3600, "About 99 hours left"},
        {5, 65, 297, "About 59 minutes left"},
        {5, 65, 299, "About 1 hour left"},
        {100, 100, 300, ""}, // none left
    };
    for (const Case& c : cases)
        EXPECT_EQ(engine::timeLeftText(c.done, c.count, qint64(c.secondsSoFar * 1000)).toStdString(), c.said)
            << c.done << " of " << c.count << " in " << c.secondsSoFar << " s";
}

TEST(BatchTexts, TheSummarySaysWhatWasWrittenWhereAndWhichPhotosWereNamed)
{
    const QString out = QStringLiteral("/home/ana/out");
    const QStringList seven{"/p/a.jpg", "/p/b.jpg", "/p/c.jpg", "/p/d.jpg", "/p/e.jpg", "/p/f.jpg", "/p/g.jpg"};
    struct Case {
        engine::BatchTally tally;
        const char* said;
    };
    // The three numbers are the photos in the batch, the photo it reached and the photos written,
    // so 100, 38, 37 with the stop flag set reads "Stopped at photo 38 of 100: 37 photos". Of
    // seven named photos five are listed, without their folder, and two counted.
    const Case cases[] = {
        {{out, 100, 100, 100, {}, false}, "100 photos written to “/home/ana/out”."},
        {{out, 1, 1, 1, {}, false}, "1 photo written to “/home/ana/out”."},
        {{out, 100, 100, 98, {"/p/x.jpg", "/p/y.jpg"}, false},
         "98 photos written to “/home/ana/out”; 2 named: x.jpg, y.jpg."},
        {{out, 2, 2, 0, {"/p/x.jpg", "/p/y.jpg"}, false}, "No photos written to “/home/ana/out”; 2 named: x.jpg, y.jpg."},
        {{out, 100, 38, 37, {}, true}, "Stopped at photo 38 of 100: 37 photos written to “/home/ana/out”."},
        {{out, 100, 1, 0, {}, true}, "Stopped at photo 1 of 100: no photos written to “/home/ana/out”."},
        {{out, 9, 9, 2, seven, false},
         "2 photos written to “/home/ana/out”; 7 named: a.jpg, b.jpg, c.jpg, d.jpg, e.jpg and 2 more."},
    };
    for (const Case& c : cases)
        EXPECT_EQ(engine::summaryText(c.tally).toStdString(), c.said);
}

TEST(BatchTexts, ASummaryIsShownWhenItTellsTheUserSomething)
{
    // Each copy below changes one field of this tally, so a failing expectation points at that
    // field.
    const engine::BatchTally clean{QStringLiteral("/out"), 3, 3, 3, {}, false};
    engine::BatchTally named = clean;
    named.named = QStringList{QStringLiteral("/p/a.jpg")};
    engine::BatchTally stopped = clean;
    stopped.stopped = true;
    // A clean run is reported at 60000 but not at 1200; a named photo or a stop is reported at
    // 1200 already.
    EXPECT_FALSE(engine::summaryWanted(clean, 1200));
    EXPECT_TRUE(engine::summaryWanted(clean, 60000));
    EXPECT_TRUE(engine::summaryWanted(named, 1200));
    EXPECT_TRUE(engine::summaryWanted(stopped, 1200));
}

} // namespace
