/*
 * Holds named texts and named lists of texts in two maps. A subclass's constructor fills them
 * through the protected adders, and callers read them through the two getters. The English bundle
 * loads its key and text pairs, then five key lists under their group names.
 */
#pragma once
// Temporary: the smallest message bundle the controller and dialogs need until the real bundles are in.
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "model/commonconsts.h"

class TMessageBundle {
public:
    virtual ~TMessageBundle() = default;
    // A key that is absent yields an empty string, so a caller cannot tell it from a text stored
    // as empty.
    [[nodiscard]] std::string getMessage(std::string_view key) const
    {
        auto it = texts_.find(std::string(key));
        return it == texts_.end() ? std::string() : it->second;
    }
    // An absent key yields an empty list; the list is returned by value.
    [[nodiscard]] std::vector<std::string> getMessageList(std::string_view key) const
    {
        auto it = lists_.find(std::string(key));
        return it == lists_.end() ? std::vector<std::string>() : it->second;
    }

protected:
    // emplace leaves an existing key untouched, so of two texts added under one key the first one
    // stays.
    void add(std::string key, std::string text) { texts_.emplace(std::move(key), std::move(text)); }
    template <typename List>
    void addList(std::string key, const List& list)
    {
        // operator[] creates the list on first use, and adding under the same key again appends to
        // the list already there instead of replacing it.
        std::vector<std::string>& out = lists_[std::move(key)];
        // Each element is converted to a std::string as it is placed, so any list whose elements a
        // string can be built from will do.
        for (auto text : list)
            out.emplace_back(text);
    }

private:
    std::map<std::string, std::string> texts_;
    std::map<std::string, std::vector<std::string>> lists_;
};

class TEngMessageBundle : public TMessageBundle {
public:
    TEngMessageBundle()
    {
        // Keys and their English texts in pairs; the keys are what callers pass to getMessage.
        const char* pairs[][2] = {
            {"period", "Period"}, {"sentence", "Sentence"}, {"phrase", "Phrase"}, {"motive", "Motive"},
            {"minor", "Minor"}, {"major", "Major"},
            {"duration before measure bar", "Duration before the measure bar:"},
            {"duration after measure bar", "Duration after the measure bar:"}, {"phrase big", "PHRASE"},
            {"phrase small", "Phrase"}, {"save error", "The error occurs while saving of the file"},
            {"error", "Error"}, {"open error", "Unable to open file"}, {"the file", "The file"},
            {"already exists", " already exists. Replace?"}, {"warning", "Warning"}, {"temp", "Temp:"},
            {"midi device list error", "The error occurs while loading of the Midi Devices list"},
            {"there are no devices", "There are no MIDI devices"}, {"open midi error", "Cannot open MIDI output device"},
            {"new", "New"}, {"save", "Save"}, {"open", "Open"}, {"play", "Play"}, {"stop", "Stop play"},
            {"select notes", "Select notes"}, {"select chords", "Select chords"},
            {"select chords under notes", "Choose a chord for current notes"}, {"delete notes", "Delete notes"},
            {"generate motive", "Generate motive"}, {"theory", "Display theory"},
            {"step by step", "Display step-by-step help"}, {"themelvane", "The Melvane"},
            {"demo1", "How to select the notes for motive"},
            {"demo2", "How to select the notes of motive through Fast Menu"},
            {"demo3", "How to select a chord and its location"},
            {"demo4", "How to select a chord and its location through Fast Menu"},
            {"demo5", "How to use simple (without Rel. prefix) ways of motive development"},
            {"demo6", "How to use relative (with Rel. prefix) ways of motive development"},
            {"demo7", "How to customize the rhythm scheme"}, {"demo8", "Pitch scheme description"},
            {"demo9", "How to edit motive"},
        };
        for (auto& pair : pairs)
            add(pair[0], pair[1]);
        // Each list is stored under its group constant, turned into a string because both maps are
        // keyed by std::string.
        addList(std::string(MAJOR_GROUP), MAJOR_KEY_KEYS);
        addList(std::string(MINOR_GROUP), MINOR_KEY_KEYS);
        addList(std::string(TEMP_GROUP), TEMP_KEYS);
        addList(std::string(DURATION_GROUP), DURATION_KEYS);
        addList(std::string(MOTIVE_TYPE_GROUP), MOTIVE_TYPE_KEYS);
    }
};
