#pragma once
#include <filesystem>
#include <optional>
#include <string>

class TPeriodData;

// The period as a partwise MusicXML 4.0 score: the melody on a treble staff, the four chord voices on a grand staff
// (soprano and alto on the upper staff, tenor and bass on the lower, two voices each), with key, metre, tempo mark
// and metronome, the anacrusis as an implicit first measure and the phrase letters as rehearsal marks. The notes are
// those of the Standard MIDI File of the same period; rests, ties and accidentals are those of the notation view.
[[nodiscard]] std::string musicXmlText(const TPeriodData& period);

// The files a period can be exported to, told apart by the extension.
enum class EXPORT_FORMAT { MIDI, MUSICXML };

// .mid and .midi are MIDI, .musicxml and .xml MusicXML (in any case); anything else has no format.
[[nodiscard]] std::optional<EXPORT_FORMAT> exportFormatOf(const std::filesystem::path& path);

// Writes the period in the format, whole or not at all (TFileError).
void exportPeriod(const TPeriodData& period, const std::filesystem::path& path, EXPORT_FORMAT format);
