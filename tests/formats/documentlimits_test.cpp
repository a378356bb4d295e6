// The limits a document is held to before anything is built, and messages that name values as they were written.
#include <gtest/gtest.h>

#include "formats/document.h"
#include "support/testsupport.h"

namespace {

using testsupport::periodOfEmptyMotives;

std::string doc(const std::string& body) { return "<PERIOD>" + body + "</PERIOD>"; }

// The message of the refusal; the period given stays as it was.
std::string refusal(const std::string& text)
{
    TPeriodData period;
    period.buildNew(defaultPeriodOutline());
    const std::string before = periodDocument(period);
    try {
        readPeriod(text, period);
    } catch (const TDocumentError& error) {
        EXPECT_EQ(periodDocument(period), before);
        return error.what();
    }
    ADD_FAILURE() << "read: " << text.substr(0, 200);
    return {};
}

TEST(DocumentLimitsTest, AValueOutOfRangeIsNamedAsWrittenWithTheRangeItMissed)
{
    const struct {
        std::string document;
        std::string message;
    } cases[] = {
        // Read as its low 16 bits, 99999 would be -31073: no negative zatakt to the one who wrote it.
        {doc("<MOTIVE_TYPE VALUE=\"99999\"/>"),
         "element MOTIVE_TYPE, attribute VALUE, value \"99999\": a duration must lie in -32768..32767 (the low 16 "
         "bits of this one give -31073)"},
        {doc("<MEASURE BEATS_PER_MEASURE=\"1\"/><MOTIVE_TYPE VALUE=\"65836\"/>"),
         "value \"65836\": a duration must lie in -32768..32767 (the low 16 bits of this one give 300)"},
        {doc("<MOTIVE_TYPE VALUE=\"-30\"/>"), "value \"-30\": a zatakt cannot be negative"},
        {doc("<MOTIVE_TYPE VALUE=\"0300\"/><MEASURE BEATS_PER_MEASURE=\"1\"/>"),
         "value \"0300\": a zatakt must lie in 0..90 in a measure of 120 ticks"},
        {doc("<MEASURE BEATS_PER_MEASURE=\"0300\"/>"),
         "attribute BEATS_PER_MEASURE, value \"0300\": a measure of 300 beats of 120 ticks is longer than 32767"},
        {doc("<MEASURE BEAT_VALUE=\"65416\"/>"), "value \"65416\": a duration must lie in -32768..32767"},
        {doc("<MEASURE BEAT_VALUE=\"-120\"/>"), "value \"-120\": a beat value must be positive"},
        {doc("<SENTENCE><PHRASE><MOTIVE><NOTES><NOTE DURATION=\"65536\"/></NOTES></MOTIVE></PHRASE></SENTENCE>"),
         "attribute DURATION, value \"65536\": a duration must lie in -32768..32767 (the low 16 bits of this one "
         "give 0)"},
    };
    for (const auto& c : cases) {
        const std::string message = refusal(c.document);
        EXPECT_NE(message.find(c.message), std::string::npos) << message;
    }
}

TEST(DocumentLimitsTest, ANulByteAnywhereIsRefused)
{
    // The XML parser would stop at the NUL and take what came before for the whole document.
    const std::string whole = doc("<TEMP VALUE=\"100\"/>\n<SENTENCE/>");
    for (const std::size_t at : {std::size_t{0}, std::size_t{8}, std::size_t{20}, whole.size() - 9, whole.size()}) {
        std::string damaged = whole;
        damaged.insert(at, 1, '\0');
        const std::string message = refusal(damaged);
        EXPECT_NE(message.find("a NUL byte at line "), std::string::npos) << at << ": " << message;
    }
    EXPECT_NE(refusal(whole + std::string(1000, '\0')).find("a NUL byte at line 2, column 21"), std::string::npos);
}

TEST(DocumentLimitsTest, TheMotiveCountAndTheSizeAreBoundedBeforeAnythingIsBuilt)
{
    TPeriodData period;
    readPeriod(periodOfEmptyMotives(MAX_MOTIVES), period);
    EXPECT_EQ(period.motivesInOrder().size(), MAX_MOTIVES);

    EXPECT_NE(refusal(periodOfEmptyMotives(MAX_MOTIVES + 1)).find("holds 10001 motives; a period holds at most 10000"),
              std::string::npos);
    const std::string many = periodOfEmptyMotives(70000);
    ASSERT_LT(many.size(), MAX_DOCUMENT_SIZE);  // refused for its motives, not its size
    EXPECT_NE(refusal(many).find("holds 70000 motives"), std::string::npos);

    std::string huge = doc("<!--" + std::string(MAX_DOCUMENT_SIZE, ' ') + "-->");
    EXPECT_NE(refusal(huge).find("larger than the limit of 16 MiB"), std::string::npos);
}

}  // namespace
