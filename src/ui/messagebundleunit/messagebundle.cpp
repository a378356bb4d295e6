/*
 * Builds the English and Russian text tables and the lookups over them. The constructors of
 * TEngMessageBundle and TRusMessageBundle copy fixed key-to-text arrays and key-to-list rows into
 * a TMessageBundle's two maps. Lookups then go by key and return an empty text or list on a miss.
 * TFallbackMessageBundle wraps two bundles and answers each key from the first that has it, so the
 * shorter Russian tables are filled in from English one key at a time. languageOfLocale and
 * systemLanguage pick the language from a locale name, and makeMessageBundle turns that choice
 * into the bundle the views keep.
 */
#include "messagebundle.h"

#include <array>
#include <string_view>

#include "model/commonconsts.h"

#include <QLocale>
#include <QString>

namespace {

// One row of a fixed text table; both members point at string literals, which lets the arrays of
// rows be constexpr.
struct TPair {
    const char* key;
    const char* text;
};
// One named list of texts; it holds a std::vector, so the tables of these rows cannot be constexpr
// and are built at run time.
struct TListRow {
    const char* key;
    // Kept in display order; getMessageList hands the views the same order.
    std::vector<std::string> entries;
};

// Key, text; "sentence" and "warning" come twice with the same text.
constexpr TPair ENGLISH[] = {
    {"scheme", "Scheme"},
    {"contrast", "Contrast"},
    {"sequence up", "Sequence Up"},
    {"sequence down", "Sequence Down"},
    {"rel. sequence up", "Rel. Sequence Up"},
    {"rel. sequence down", "Rel. Sequence Down"},
    {"variation", "Variation"},
    {"repeat", "Repeat"},
    {"rel. variation", "Rel. Variation"},
    {"rel. repeat", "Rel. Repeat"},
    {"rhythm", "Rhythm"},
    {"rel. rhythm", "Rel. Rhythm"},
    {"piece", "Parts"},
    {"other", "Other"},
    {"rel. piece", "Rel. Parts"},
    {"rel. other", "Rel. Other"},
    {"period", "Period"},
    {"sentence", "Sentence"},
    {"phrase", "Phrase"},
    {"bar", "bar"},
    {"sentence", "Sentence"},
    {"fast menu", "Fast Menu"},
    {"contrast motive", "Motive For Contrast"},
    {"close", "Close"},
    {"scheme mode", "Mode:"},
    {"motive", "Motive"},
    {"minor", "Minor"},
    {"major", "Major"},
    {"duration before measure bar", "Duration before the measure bar:"},
    {"duration after measure bar", "Duration after the measure bar:"},
    {"phrase big", "PHRASE"},
    {"phrase small", "Phrase"},
    {"save error", "The error occurs while saving of the file"},
    {"error", "Error"},
    {"open error", "Unable to open file"},
    {"the file", "The file"},
    {"already exists", " already exists. Replace?"},
    {"warning", "Warning"},
    {"warning", "Warning"},
    {"temp", "Temp:"},
    {"midi device list error", "The error occurs while loading of the Midi Devices list"},
    {"there are no devices", "There are no MIDI devices"},
    {"open midi error", "Cannot open MIDI output device"},
    {"dynamic help error", "There was an error. To execute given demonstration script it is impossible"},
    {"dynamic help canceled", "CANCELLING"},
    {"step by step start warning", "Current edited melody will be closed after start of step-by-step help"},
    {"new", "New"},
    {"save", "Save"},
    {"open", "Open"},
    {"play", "Play"},
    {"stop", "Stop play"},
    {"motive for contrast", "Drag and drop motive on this figure to define Motive for Contrast"},
    {"show motive for contrast", "Show Motive for Contrast"},
    {"drag drop for ryhtm", "Drag and drop motive on this figure to define the rhythm scheme"},
    {"current motive rythm scheme", "Show the rhythm scheme of current motive"},
    {"drag drop for pitch", "Drag and drop motive on this figure to define the pitch scheme"},
    {"current motive turn scheme", "Show the pitch scheme of current motive"},
    {"select chord and notes", "Select chords and notes"},
    {"select notes", "Select notes"},
    {"select chords", "Select chords"},
    {"select chords under notes", "Choose a chord for current notes"},
    {"delete notes", "Delete notes"},
    {"generate motive", "Generate motive"},
    {"translate dur from motive", "Take the rhythm scheme from current motive, setup default pitch scheme, select notes"},
    {"translate template default turn", "Setup default pitch scheme, select notes, show the notes of motive which it is possible to drag and drop on this area"},
    {"translate template", "Select notes, show the notes of motive which it is possible to drag and drop on this area"},
    {"translate template delete all", "Delete the pitch scheme, delete the rhythm scheme, select notes, show the notes of motive which it is possible to drag and drop on this area"},
    {"move to right", "Move to the next motive"},
    {"move to left", "Move to the previous motive"},
    {"close fast menu", "Close Fast Menu"},
    {"play all", "Play all"},
    {"more", "More"},
    {"theory", "Display theory"},
    {"step by step", "Display step-by-step help"},
    {"themelvane", "The Melvane"},
    {"delete all from scheme", "Delete all from scheme"},
    {"default scheme", "Default scheme"},
    {"delete all notes", "Delete all notes"},
    {"small dur gen", "Generate the rhythm scheme from short durations"},
    {"big dur gen", "Generate the rhythm scheme from long durations"},
    {"contrast small/big dur gen", "Generate the scheme contrast to Motive for Contrast, in 'short / long durations' category"},
    {"clear dur scheme", "Delete all durations from the rhythm scheme"},
    {"plavniy dur gen", "Generate uniform rhythm scheme"},
    {"otrivistiy dur gen", "Generate non-uniform rhythm scheme"},
    {"contrast plav/otr dur gen", "Generate the scheme contrast to Motive for Contrast, in 'uniform / non-uniform rhythm' category"},
    {"default dur scheme", "Default the rhythm scheme"},
    {"slow to fast dur gen", "Generate the rhythm scheme where durations are decreased from beginning of measure to the end"},
    {"fast to slow dur gen", "Generate the rhythm scheme where durations are increased from beginning of measure to the end"},
    {"contrast fts/stf dur gen", "Generate the scheme contrast to Motive for Contrast, in 'decrease / increase of duration to the end of measure' category"},
    {"random dur scheme", "Generate the rhythm scheme randomly"},
    {"with space dur gen", "Generate the scheme of durations with pauses"},
    {"without space dur gen", "Generate the scheme of durations without pauses"},
    {"contrast with/without space dur gen", "Generate the scheme contrast to Motive for Contrast, in 'rhythm with pauses / without pauses' category"},
    {"turn dur scheme", "Invert current rhythm scheme, only if the mode - in order"},
    {"one dur gen", "Generate the scheme of durations from single duration"},
    {"many dur gen", "Generate the scheme of durations from several duration"},
    {"contrast one/many dur gen", "Generate the scheme contrast to Motive for Contrast, in 'rhythm from single / several durations' category"},
    {"random current dur scheme", "Mix durations of current rhythm scheme, only if the mode - in order"},
    {"small turn gen", "Generate the pitch scheme from turns consisting from small intervals"},
    {"big turn gen", "Generate the pitch scheme from turns consisting from large intervals"},
    {"contrast small/big turn gen", "Generate the scheme contrast to Motive for Contrast, in 'turns from small / large intervals' category"},
    {"clear turn scheme", "Delete all turns from the pitch scheme"},
    {"plav turn gen", "Generate uniform pitch scheme"},
    {"otr turn gen", "Generate non-uniform pitch scheme"},
    {"contrast plav/otr turn gen", "Generate the scheme contrast to Motive for Contrast, in 'uniform / non-uniform' category"},
    {"default turn scheme", "Default pitch scheme"},
    {"chord turn gen", "Generate the pitch scheme only from chord turns"},
    {"nonchord turn gen", "Generate the pitch scheme only from non-chord turns"},
    {"contrast chord/nonchord turn gen", "Generate the scheme contrast to Motive for Contrast, in 'from chord / non-chord turns' category"},
    {"random turn scheme", "Generate the pitch scheme randomly"},
    {"picture1 chord turn gen", "Generate the pitch scheme with a figure: chord - non-chord turn"},
    {"picture2 chord turn gen", "Generate the pitch scheme with a figure: non-chord - chord turn"},
    {"contrast picture1/picture2 turn gen", "Generate the scheme contrast to Motive for Contrast, in 'chord - non-chord / non-chord - chord turn' category"},
    {"turn turn scheme", "Invert current pitch scheme, only if the mode - in order"},
    {"one turn gen", "Generate the pitch scheme only from single turn"},
    {"many turn gen", "Generate the pitch scheme from several turns"},
    {"contrast one/many turn gen", "Generate the scheme contrast to Motive for Contrast, in 'the scheme from single / several turns' category"},
    {"random current turn scheme", "Mix turns of current pitch scheme, only if the mode - in order"},
    {"demo1", "How to select the notes for motive"},
    {"demo2", "How to select the notes of motive through Fast Menu"},
    {"demo3", "How to select a chord and its location"},
    {"demo4", "How to select a chord and its location through Fast Menu"},
    {"demo5", "How to use simple (without Rel. prefix) ways of motive development"},
    {"demo6", "How to use relative (with Rel. prefix) ways of motive development"},
    {"demo7", "How to customize the rhythm scheme"},
    {"demo8", "Pitch scheme description"},
    {"demo9", "How to edit motive"},
};

// Only part of the English keys have Russian texts here; when the bundle comes from
// makeMessageBundle, every other key is answered from English through TFallbackMessageBundle.
constexpr TPair RUSSIAN[] = {
    {"scheme", "Схема"},
    {"contrast", "Контраст"},
    {"sequence up", "Секвенция Вверх"},
    {"sequence down", "Секвенция Вниз"},
    {"rel. sequence up", "Отн. Секвенция Вверх"},
    {"rel. sequence down", "Отн. Секвенция Вниз"},
    {"variation", "Вариация"},
    {"repeat", "Повтор"},
    {"rel. variation", "Отн. Вариация"},
    {"rel. repeat", "Отн. Повтор"},
    {"rhythm", "Ритм"},
    {"rel. rhythm", "Отн. Ритм"},
    {"piece", "Часть"},
    {"other", "Другие"},
    {"rel. piece", "Отн. Часть"},
    {"rel. other", "Отн. Другие"},
    {"period", "Период"},
    {"sentence", "Предложение"},
    {"phrase", "Фраза"},
    {"bar", "Такт"},
    {"fast menu", "Быстрое Меню"},
    {"contrast motive", "Мотив для контраста"},
    {"close", "Закрыть"},
    {"scheme mode", "Тип схемы:"},
    {"motive", "Мотив"},
    {"minor", "Минор"},
    {"major", "Мажор"},
};

// Texts of the questions and the accessible names that came with the editing views.
constexpr TPair OWN_ENGLISH[] = {
    {"save changes", "Save the changes?"},
    {"restore question", "The Melvane did not end properly last time. Restore the unsaved changes to %1?"},
    {"restore", "Restore"},
    {"open recent", "Open Recent"},
    {"export audio", "Export Audio..."},
    {"export audio title", "Export Audio"},
    {"rendering audio", "Rendering the period..."},
    {"cancel", "Cancel"},
    {"clear", "Clear"},
    {"recent missing", "The file no longer exists and was taken off the recent files:"},
    {"discard", "Discard"},
    {"export to midi", "Export to MIDI"},
    {"save as title", "Save As"},
    {"motive view", "Motive view"},
    {"drag handle", "Drag handle"},
    {"play strip", "Play motive"},
    {"selection strip", "Select motive"},
    {"period view", "Period view"},
    {"period scroll", "Scroll the period"},
    {"period outline", "Period outline"},
    {"development area", "Development area"},
    {"sound status", "Sound status"},
    {"tempo marking", "Tempo marking"},
    {"tempo value", "Tempo in beats per minute"},
    {"config not saved", "The chosen MIDI device will not be remembered: the settings file cannot be written."},
    {"document too large", "The document is too large to show."},
    {"edit menu", "Edit"},
    {"undo", "Undo"},
    {"redo", "Redo"},
    {"choose variant", "choose a variant"},
    {"delete notes step", "delete notes"},
    {"generate motive step", "generate the motive"},
    {"drop motive", "drop a motive"},
    {"chord variants", "Chord variants"},
    {"note variants", "Note variants"},
    {"chord cell", "Chord"},
    {"note cell", "Note"},
    {"rest cell", "Rest"},
    {"choose notes", "Choose notes one after another"},
    {"scheme in order", "In order"},
    {"scheme free", "Free"},
    {"rhythm scheme", "Rhythm scheme"},
    {"pitch scheme", "Pitch scheme"},
    {"delete strip", "Drop an element here to delete it"},
    {"rest element", "Rest"},
    {"show rests", "Rests in the row of elements (press again for the notes)"},
    {"turn element", "Turn"},
    {"variant", "Variant"},
    {"variant drag handle", "Variant drag handle"},
    {"variant view", "Variant view"},
    {"step by step help", "Step-by-step help"},
    {"previous", "Previous"},
    {"next", "Next"},
    {"play motive", "Play Motive"},
    {"play phrase", "Play Phrase"},
    {"play sentence", "Play Sentence"},
    {"step play all", "Play All"},
    {"demo pointer", "Demonstration pointer"},
    {"demo input", "Demonstration input"},
    {"fast menu select chords", "Fast menu: Select chords"},
    {"fast menu chords under notes", "Fast menu: Choose a chord for current notes"},
    {"scheme picture", "Scheme of the current motive"},
    {"delete all notes step", "delete all notes"},
};

// Russian texts under the same keys as OWN_ENGLISH; the restore question keeps the same %1 marker
// as the English text, so code that substitutes it works in either language.
constexpr TPair OWN_RUSSIAN[] = {
    {"save changes", "Сохранить изменения?"},
    {"restore question", "В прошлый раз The Melvane завершилась некорректно. Восстановить несохранённые изменения в %1?"},
    {"restore", "Восстановить"},
    {"open recent", "Открыть недавние"},
    {"export audio", "Экспорт звука..."},
    {"export audio title", "Экспорт звука"},
    {"rendering audio", "Период записывается в звуковой файл..."},
    {"cancel", "Отмена"},
    {"clear", "Очистить"},
    {"recent missing", "Файл больше не существует и убран из списка недавних:"},
    {"discard", "Отбросить"},
    {"export to midi", "Экспорт в MIDI"},
    {"save as title", "Сохранить как"},
    {"motive view", "Вид мотива"},
    {"drag handle", "Ручка перетаскивания"},
    {"play strip", "Проиграть мотив"},
    {"selection strip", "Выбрать мотив"},
    {"period view", "Вид периода"},
    {"period scroll", "Прокрутка периода"},
    {"period outline", "Структура периода"},
    {"development area", "Область развития"},
    {"sound status", "Состояние звука"},
    {"tempo marking", "Обозначение темпа"},
    {"tempo value", "Темп в ударах в минуту"},
    {"config not saved", "Выбранное MIDI-устройство не будет запомнено: файл настроек нельзя записать."},
    {"document too large", "Документ слишком велик, чтобы его показать."},
    {"edit menu", "Правка"},
    {"undo", "Отменить"},
    {"redo", "Повторить"},
    {"choose variant", "выбор варианта"},
    {"delete notes step", "удаление нот"},
    {"generate motive step", "создание мотива"},
    {"drop motive", "перенос мотива"},
    {"chord variants", "Варианты аккордов"},
    {"note variants", "Варианты нот"},
    {"chord cell", "Аккорд"},
    {"note cell", "Нота"},
    {"rest cell", "Пауза"},
    {"choose notes", "Выбирать ноты одну за другой"},
    {"scheme in order", "По порядку"},
    {"scheme free", "Свободно"},
    {"rhythm scheme", "Ритмическая схема"},
    {"pitch scheme", "Звуковысотная схема"},
    {"delete strip", "Перетащите элемент сюда, чтобы удалить его"},
    {"rest element", "Пауза"},
    {"show rests", "Паузы в ряду элементов (нажмите ещё раз для нот)"},
    {"turn element", "Оборот"},
    {"variant", "Вариант"},
    {"variant drag handle", "Ручка перетаскивания варианта"},
    {"variant view", "Вид варианта"},
    {"step by step help", "Пошаговая справка"},
    {"previous", "Назад"},
    {"next", "Далее"},
    {"play motive", "Играть мотив"},
    {"play phrase", "Играть фразу"},
    {"play sentence", "Играть предложение"},
    {"step play all", "Играть всё"},
    {"demo pointer", "Указатель демонстрации"},
    {"demo input", "Ввод демонстрации"},
    {"fast menu select chords", "Быстрое меню: Выбрать аккорды"},
    {"fast menu chords under notes", "Быстрое меню: Подобрать аккорд к нотам"},
    {"scheme picture", "Схема текущего мотива"},
    {"delete all notes step", "удаление всех нот"},
};

// Copies a fixed array of string views into owned strings, keeping their order, so the shared name
// tables can serve as message lists; N is deduced from the array, and an empty array gives an
// empty list.
template <std::size_t N>
std::vector<std::string> entriesOf(const std::array<std::string_view, N>& names)
{
    return {names.begin(), names.end()};
}

// The English lists are the display keys of the shared name tables.
const TListRow ENGLISH_LISTS[] = {
    {"major group", entriesOf(MAJOR_KEY_KEYS)},
    {"minor group", entriesOf(MINOR_KEY_KEYS)},
    {"temp group", entriesOf(TEMP_KEYS)},
    {"duration group", entriesOf(DURATION_KEYS)},
    {"motive type group", entriesOf(MOTIVE_TYPE_KEYS)},
};

// Russian lists exist only for the major, minor and tempo groups, so "duration group" and "motive
// type group" come from the English lists through TFallbackMessageBundle. Entries are taken by
// position, so their order here is what matches them to the English entries of the same key.
const TListRow RUSSIAN_LISTS[] = {
    {"major group", {
        "7 Бемолей: До бемоль мажор", "6 Бемолей: Соль бемоль мажор", "5 Бемолей: Ре бемоль мажор", "4 Бемоля: Ля бемоль мажор",
        "3 Бемоля: Ми бемоль мажор", "2 Бемоля: Си бемоль мажор", "1 Бемоль: Фа мажор", "До мажор",
        "1 Диез: Соль мажор", "2 Диеза: Ре Мажор", "3 Диеза: Ля Мажор", "4 Диеза: Ми мажор",
        "5 Диезов: Си мажор", "6 Диезов: Фа диез мажор", "7 Диезов: До диез мажор",
    }},
    {"minor group", {
        "7 Бемолей: Ля бемоль минор", "6 Бемолей: Ми бемоль минор", "5 Бемолей: Си бемоль минор", "4 Бемоля: фа минор",
        "3 Бемоля: До минор", "2 Бемоля: Соль минор", "1 Бемоль: Ре минор", "Ля минор",
        "1 Диез: Ми минор", "2 Диеза: Си минор", "3 Диеза: Фа диез минор", "4 Диеза: До диез минор",
        "5 Диезов: Соль диез минор", "6 Диезов: Ре диез минор", "7 Диезов: Ля диез минор",
    }},
    {"temp group", {
        "Широко", "Медленно", "Не спеша", "Умеренно",
        "Сдержанно", "Оживленно", "Быстро",
    }},
};

}  // namespace

// Returns a copy of the text, or an empty string when the key is absent; a caller cannot tell a
// missing key from an empty text this way, which is what hasMessage is for.
std::string TMessageBundle::getMessage(std::string_view key) const
{
    // The transparent comparator std::less<> lets find take the string_view as it is, without
    // building a std::string for each lookup.
    const auto it = messages_.find(key);
    return it == messages_.end() ? std::string() : it->second;
}

// Same rule as getMessage, for lists: the whole vector is copied out, and a missing key gives an
// empty vector.
std::vector<std::string> TMessageBundle::getMessageList(std::string_view key) const
{
    const auto it = lists_.find(key);
    return it == lists_.end() ? std::vector<std::string>() : it->second;
}

// Looks only at this object's own map and does not go through the virtual lookups. On a
// TFallbackMessageBundle, whose own maps its constructor leaves empty, it reports false for every
// key; TFallbackMessageBundle calls it on primary_, where it means that the primary table holds
// the key.
bool TMessageBundle::hasMessage(std::string_view key) const { return messages_.find(key) != messages_.end(); }

// The same own-map check as hasMessage, for the list map.
bool TMessageBundle::hasMessageList(std::string_view key) const { return lists_.find(key) != lists_.end(); }

// Goes through the virtual getMessage, so on a TFallbackMessageBundle the fallback rule applies
// here too; QString::fromStdString decodes the UTF-8 bytes, and an unknown key gives an empty
// QString.
QString TMessageBundle::text(std::string_view key) const { return QString::fromStdString(getMessage(key)); }

// The keep-first rule comes from std::map::emplace, which leaves an existing entry untouched; for
// the constructors below it means that a table read earlier wins over one read later.
void TMessageBundle::addMessage(std::string_view key, std::string_view text)
{
    messages_.emplace(std::string(key), std::string(text));
}

// The list is taken by value and moved in; when the key already exists, emplace keeps the old list
// and the passed one is dropped.
void TMessageBundle::addMessageList(std::string_view key, std::vector<std::string> list)
{
    lists_.emplace(std::string(key), std::move(list));
}

// Fills the English bundle in three passes. ENGLISH is read before OWN_ENGLISH, so a key present
// in both would keep the ENGLISH text.
TEngMessageBundle::TEngMessageBundle()
{
    for (const TPair& pair : ENGLISH) addMessage(pair.key, pair.text);
    for (const TPair& pair : OWN_ENGLISH) addMessage(pair.key, pair.text);
    // row.entries is copied, because the rows are const and shared by every bundle built from
    // them.
    for (const TListRow& row : ENGLISH_LISTS) addMessageList(row.key, row.entries);
}

// Mirrors the English constructor with the Russian tables. On its own this bundle answers only the
// keys those tables hold and gives empty texts or lists for the rest, which is why
// makeMessageBundle wraps it.
TRusMessageBundle::TRusMessageBundle()
{
    for (const TPair& pair : RUSSIAN) addMessage(pair.key, pair.text);
    for (const TPair& pair : OWN_RUSSIAN) addMessage(pair.key, pair.text);
    for (const TListRow& row : RUSSIAN_LISTS) addMessageList(row.key, row.entries);
}

// Takes ownership of both bundles; neither may be null, since getMessage and getMessageList
// dereference both without a check.
TFallbackMessageBundle::TFallbackMessageBundle(std::unique_ptr<TMessageBundle> primary,
                                               std::unique_ptr<TMessageBundle> fallback)
    : primary_(std::move(primary)), fallback_(std::move(fallback))
{
}

std::string TFallbackMessageBundle::getMessage(std::string_view key) const
{
    // The primary is asked with hasMessage first, so a key with an empty primary text still wins
    // over the fallback; only a key missing from the primary's own map goes to the fallback.
    // Example: "scheme" comes from the Russian table, "save" from the English one, and a key in
    // neither gives an empty string.
    return primary_->hasMessage(key) ? primary_->getMessage(key) : fallback_->getMessage(key);
}

std::vector<std::string> TFallbackMessageBundle::getMessageList(std::string_view key) const
{
    // The same choice per list key: in a Russian bundle "temp group" comes from RUSSIAN_LISTS and
    // "duration group" from the English list built from DURATION_KEYS. A primary list replaces the
    // fallback list whole and is never merged with it.
    return primary_->hasMessageList(key) ? primary_->getMessageList(key) : fallback_->getMessageList(key);
}

// Tests the first two letters without regard to case and requires that the name end there or go on
// with '_', '-', '.' or '@'. Traces: "ru_RU" and "RU" give Russian, and "ru-RU.UTF-8" gives
// Russian at the '-'. "rus" gives English because 's' is not one of the separators, and "" and "r"
// give English because the size test fails first.
TLanguage languageOfLocale(std::string_view localeName)
{
    // The size checks come before each index, and && stops at the first false operand, so no
    // character past the end of the name is read.
    const bool russian = localeName.size() >= 2 && (localeName[0] == 'r' || localeName[0] == 'R') &&
                         (localeName[1] == 'u' || localeName[1] == 'U') &&
                         (localeName.size() == 2 || localeName[2] == '_' || localeName[2] == '-' ||
                          localeName[2] == '.' || localeName[2] == '@');
    return russian ? TLanguage::RUSSIAN : TLanguage::ENGLISH;
}

// QLocale::name() gives a language_territory form such as "ru_RU", which languageOfLocale accepts
// as it is.
TLanguage systemLanguage() { return languageOfLocale(QLocale::system().name().toStdString()); }

// English needs no wrapper because TEngMessageBundle holds the English tables directly; Russian
// gets the Russian bundle as primary and a separate English bundle as fallback.
std::unique_ptr<TMessageBundle> makeMessageBundle(TLanguage language)
{
    if (language == TLanguage::RUSSIAN)
        return std::make_unique<TFallbackMessageBundle>(std::make_unique<TRusMessageBundle>(),
                                                        std::make_unique<TEngMessageBundle>());
    return std::make_unique<TEngMessageBundle>();
}
