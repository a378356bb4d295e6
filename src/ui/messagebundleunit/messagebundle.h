#pragma once
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

class QString;

// Every shown text is looked up by a short lower-case key. A bundle maps keys to texts and keys to ordered lists
// of texts; an unknown key gives the empty text or the empty list. Texts are UTF-8.
class TMessageBundle {
public:
    virtual ~TMessageBundle() = default;

    [[nodiscard]] virtual std::string getMessage(std::string_view key) const;
    [[nodiscard]] virtual std::vector<std::string> getMessageList(std::string_view key) const;

    // Whether the bundle itself has a text or list for the key.
    [[nodiscard]] bool hasMessage(std::string_view key) const;
    [[nodiscard]] bool hasMessageList(std::string_view key) const;

    // The text as a QString, for the views.
    [[nodiscard]] QString text(std::string_view key) const;

protected:
    // A key added twice keeps its first text.
    void addMessage(std::string_view key, std::string_view text);
    void addMessageList(std::string_view key, std::vector<std::string> list);

private:
    std::map<std::string, std::string, std::less<>> messages_;
    std::map<std::string, std::vector<std::string>, std::less<>> lists_;
};

class TEngMessageBundle : public TMessageBundle {
public:
    TEngMessageBundle();
};

// A smaller Russian table: keys it lacks give the empty text.
class TRusMessageBundle : public TMessageBundle {
public:
    TRusMessageBundle();
};

// What the views read when a language other than English is chosen: that language's text where it has one,
// the English text otherwise.
class TFallbackMessageBundle : public TMessageBundle {
public:
    TFallbackMessageBundle(std::unique_ptr<TMessageBundle> primary, std::unique_ptr<TMessageBundle> fallback);
    [[nodiscard]] std::string getMessage(std::string_view key) const override;
    [[nodiscard]] std::vector<std::string> getMessageList(std::string_view key) const override;

private:
    std::unique_ptr<TMessageBundle> primary_;
    std::unique_ptr<TMessageBundle> fallback_;
};

enum class TLanguage { ENGLISH, RUSSIAN };

// Russian for a locale name such as "ru_RU.UTF-8" or "ru", English for everything else.
[[nodiscard]] TLanguage languageOfLocale(std::string_view localeName);
// The language of the system locale.
[[nodiscard]] TLanguage systemLanguage();
// The bundle the views use for a language (Russian falls back to English key by key).
[[nodiscard]] std::unique_ptr<TMessageBundle> makeMessageBundle(TLanguage language);
