// libpwquality with the cracklib dictionary, with its settings fixed here
// rather than read from the machine's configuration, plus the checks against
// the account's own name and address that it cannot do (it only knows
// system users).
#include "password_policy.h"

#include "http_util.h"
#include "messages.h"

#include <pwquality.h>

#include <memory>
#include <mutex>
#include <vector>

namespace zs {

namespace {

constexpr size_t kMinChars = 8;
constexpr size_t kMaxBytes = 128;
// Parts of a name or address shorter than this are too common inside
// ordinary words to count against a password.
constexpr size_t kMinPersonalChars = 4;
// Context words a guesser tries first.
constexpr const char* kBadWords = "zarvel زارفل";

struct Settings {
    pwquality_settings_t* handle = nullptr;
    ~Settings() { pwquality_free_settings(handle); }
};

// cracklib keeps state in statics: one check at a time.
std::mutex checkMutex;

pwquality_settings_t* settings() {
    static Settings s = [] {
        Settings made;
        made.handle = pwquality_default_settings();
        pwquality_set_int_value(made.handle, PWQ_SETTING_MIN_LENGTH, static_cast<int>(kMinChars));
        pwquality_set_int_value(made.handle, PWQ_SETTING_DICT_CHECK, 1);
        pwquality_set_int_value(made.handle, PWQ_SETTING_USER_CHECK, 1);
        pwquality_set_int_value(made.handle, PWQ_SETTING_MAX_SEQUENCE, 4);
        pwquality_set_int_value(made.handle, PWQ_SETTING_MAX_REPEAT, 4);
        pwquality_set_str_value(made.handle, PWQ_SETTING_BAD_WORDS, kBadWords);
        return made;
    }();
    return s.handle;
}

std::string lowerAscii(std::string_view s) {
    std::string out(s);
    for (char& c : out)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return out;
}

// Letters written as look-alike digits and signs, as in "P@ssw0rd".
std::string unLeet(std::string_view s) {
    std::string out = lowerAscii(s);
    for (char& c : out) {
        switch (c) {
            case '0':
                c = 'o';
                break;
            case '1':
                c = 'i';
                break;
            case '!':
                c = 'i';
                break;
            case '3':
                c = 'e';
                break;
            case '4':
                c = 'a';
                break;
            case '@':
                c = 'a';
                break;
            case '5':
                c = 's';
                break;
            case '$':
                c = 's';
                break;
            case '7':
                c = 't';
                break;
            default:
                break;
        }
    }
    return out;
}

// Whether a password undone from look-alikes is a word at all: the
// dictionary is Latin, and a few letters among other scripts or signs would
// match one-letter entries.
bool mostlyLatinLetters(std::string_view s) {
    size_t letters = 0;
    for (char c : s)
        if (c >= 'a' && c <= 'z') ++letters;
    return letters * 4 >= s.size() * 3;
}

// Words of a name or an address's local part: split at spaces and the
// signs addresses use between words.
std::vector<std::string> personalWords(std::string_view name, std::string_view email) {
    std::vector<std::string> words;
    auto addWords = [&](std::string_view text, std::string_view separators) {
        std::string word;
        auto flush = [&] {
            if (http::charCount(word) >= kMinPersonalChars) words.push_back(lowerAscii(word));
            word.clear();
        };
        for (char c : text) {
            if (separators.find(c) != std::string_view::npos)
                flush();
            else
                word.push_back(c);
        }
        flush();
    };
    const std::string_view local = email.substr(0, email.find('@'));
    addWords(local, "");
    addWords(local, "._-+");
    addWords(name, " \t");
    std::string joined;
    for (char c : name)
        if (c != ' ' && c != '\t') joined.push_back(c);
    addWords(joined, "");
    return words;
}

PasswordVerdict fromQuality(int score) {
    if (score >= 0) return PasswordVerdict::Ok;
    switch (score) {
        case PWQ_ERROR_MIN_LENGTH:
            return PasswordVerdict::TooShort;
        case PWQ_ERROR_USER_CHECK:
        case PWQ_ERROR_GECOS_CHECK:
            return PasswordVerdict::Personal;
        default:
            return PasswordVerdict::Common;
    }
}

int quality(const std::string& password, const char* user) {
    std::lock_guard lock(checkMutex);
    return pwquality_check(settings(), password.c_str(), nullptr, user, nullptr);
}

}  // namespace

PasswordVerdict checkPassword(std::string_view password, std::string_view name,
                              std::string_view email) {
    if (http::charCount(password) < kMinChars) return PasswordVerdict::TooShort;
    if (password.size() > kMaxBytes) return PasswordVerdict::TooLong;
    // A NUL would end the text the dictionary sees.
    if (password.find('\0') != std::string_view::npos) return PasswordVerdict::Common;

    const std::string folded = lowerAscii(password);
    const std::string plain = unLeet(password);
    for (const std::string& word : personalWords(name, email))
        if (folded.find(word) != std::string::npos || plain.find(unLeet(word)) != std::string::npos)
            return PasswordVerdict::Personal;

    const std::string local(email.substr(0, email.find('@')));
    const PasswordVerdict verdict = fromQuality(quality(std::string(password), local.c_str()));
    if (verdict != PasswordVerdict::Ok || plain == folded || !mostlyLatinLetters(plain))
        return verdict;
    return fromQuality(quality(plain, local.c_str()));
}

const char* passwordMessage(PasswordVerdict verdict) {
    switch (verdict) {
        case PasswordVerdict::TooShort:
            return http::msg::kPasswordTooShort;
        case PasswordVerdict::TooLong:
            return http::msg::kPasswordTooLong;
        case PasswordVerdict::Personal:
            return http::msg::kPasswordPersonal;
        case PasswordVerdict::Common:
        case PasswordVerdict::Ok:
            break;
    }
    return http::msg::kPasswordCommon;
}

bool passwordDictionaryReady(std::string& error) {
    // A long random-looking password passes every check; with the list
    // missing, the dictionary check refuses it.
    const int score = quality("vq8-Kelt-Rumo-3xw", nullptr);
    if (score >= 0) return true;
    error = "the password dictionary cannot be read (Debian: apt-get install cracklib-runtime)";
    return false;
}

}  // namespace zs
