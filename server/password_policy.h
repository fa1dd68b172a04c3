#pragma once
// What a new password must be: at least 8 characters (letters, not bytes),
// not a common or easily guessed one (a dictionary of words and leaked
// passwords, also when letters are swapped for look-alike digits and signs,
// and nothing merely repeated, sequential or mirrored), and not built on the
// account's own name or e-mail address. Sign-in takes any password an account
// already has.
#include <string>
#include <string_view>

namespace zs {

enum class PasswordVerdict { Ok, TooShort, TooLong, Common, Personal };

PasswordVerdict checkPassword(std::string_view password, std::string_view name,
                              std::string_view email);

// The Arabic message for a verdict other than Ok.
const char* passwordMessage(PasswordVerdict verdict);

// Whether the word list can be read; at start, so that a missing list is a
// clear message and not every password refused.
bool passwordDictionaryReady(std::string& error);

}  // namespace zs
