#pragma once
#include <filesystem>
#include <string>
#include <string_view>

#include "formats/atomicfile.h"
#include "model/composition.h"

// A document that cannot be read: not well-formed XML, a number that is not a decimal integer, or a value that
// would break the model (a pitch past the key's table, a metre of no beats ...). The message names the element,
// the attribute and the value.
class TDocumentError : public TFileError {
public:
    using TFileError::TFileError;
};

// The longest measure a document may give: zatakt and durations are 16-bit values.
inline constexpr int MAX_MEASURE_LENGTH = 32767;
// The time of a note or chord lies within its motive, which spans at most an anacrusis and a measure. A time
// beyond this, either way, is refused: playing it would run the play clock past its range.
inline constexpr int MAX_EVENT_TIME = 2 * MAX_MEASURE_LENGTH;

// The largest document read: a period of MAX_MOTIVES motives full of notes takes about half of it.
inline constexpr std::size_t MAX_DOCUMENT_SIZE = MAX_READ_SIZE;
// The most motives a document may hold; a period with more is refused before any of it is built.
inline constexpr std::size_t MAX_MOTIVES = 10000;

// The document text of a period: one element to a line, four blanks of indentation per level, LF line ends and no
// line end after the closing root tag.
[[nodiscard]] std::string periodDocument(const TPeriodData& period);
void writePeriod(std::string& out, const TPeriodData& period);

// Saves the document whole or not at all (TFileError; the old file stays as it was).
void savePeriod(const std::filesystem::path& path, const TPeriodData& period);

// Reads a document into `period`. Its sentences are replaced; key, metre, zatakt and tempo keep their values until an
// element of the document replaces them, and each sentence takes those the period holds when the sentence is read.
// On TDocumentError `period` is left exactly as it was; the listener is never told anything. A text larger than
// MAX_DOCUMENT_SIZE, with a NUL byte anywhere, or with more than MAX_MOTIVES motives is refused.
void readPeriod(std::string_view text, TPeriodData& period);
// The same from a file; the message of a failure starts with the path.
void readPeriodFile(const std::filesystem::path& path, TPeriodData& period);
// A new period read from a file, as readPeriodFile into a default period would give it.
[[nodiscard]] TPeriodData readPeriodFile(const std::filesystem::path& path);
