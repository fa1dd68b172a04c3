/*
 * Keeps the reply texts in one X-macro table, so that the identifier, the Arabic and the English
 * of a message sit in the same row. The expansion below turns the rows into constants that hold
 * the Arabic, and that is the text code passes around as a message. English comes in late:
 * preferredLanguage() reads the request's header into a Language, and inLanguage() takes the
 * finished text with that value. Since inLanguage() is given text and not an identifier, the
 * Arabic wording itself tells which message is meant, so two rows with equal Arabic but different
 * English could not be told apart.
 */
#pragma once
// Every text the server sends to people, in one place: a reply's "message"
// is shown to the user unchanged. Each is written in Arabic and in English; a
// reply is in English when the request's Accept-Language prefers it.
#include <string>
#include <string_view>

// NAME, Arabic, English.
#define ZS_SERVER_MESSAGES(X)                                                                      \
    X(kMalformed, "صيغة الطلب غير صحيحة", "The request is malformed")                              \
    X(kBadPath, "مسار الطلب غير صحيح", "The request path is not valid")                            \
    X(kTooLarge, "حجم الطلب أكبر من المسموح", "The request is too large")                          \
    X(kHeadersTooLarge, "ترويسات الطلب أكبر من المسموح", "The request headers are too large")      \
    X(kMethodNotAllowed, "الطريقة غير مسموحة لهذا المسار",                                         \
      "This method is not allowed on this path")                                                   \
    X(kUnauthorized, "غير مصرح - يرجى تسجيل الدخول", "Not signed in. Please sign in")              \
    X(kForbidden, "غير مصرح بالوصول", "You don’t have access to this")                             \
    X(kNotFound, "المورد غير موجود", "Not found")                                                  \
    X(kServer, "خطأ في الخادم", "Something went wrong on the server")                              \
    X(kInvalid, "بيانات غير صحيحة", "The data is not valid")                                       \
    X(kNameNotText, "الاسم يجب أن يكون نصاً", "The name must be text")                              \
    X(kNameRequired, "الاسم مطلوب", "Enter your name")                                             \
    X(kNameTooShort, "الاسم قصير جداً", "The name is too short")                                    \
    X(kNameTooLong, "الاسم طويل جداً", "The name is too long")                                      \
    X(kEmailNotText, "البريد الإلكتروني يجب أن يكون نصاً", "The email must be text")                \
    X(kEmailRequired, "البريد الإلكتروني مطلوب", "Enter your email")                               \
    X(kEmailInvalid, "بريد غير صحيح", "Enter a valid email address")                               \
    X(kEmailTaken, "البريد الإلكتروني مستخدم بالفعل", "This email is already in use")              \
    X(kPhoneNotText, "رقم الهاتف يجب أن يكون نصاً", "The phone number must be text")                \
    X(kPhoneInvalid, "رقم الهاتف غير صحيح", "Enter a valid phone number")                          \
    X(kPasswordNotText, "كلمة المرور يجب أن تكون نصاً", "The password must be text")                \
    X(kPasswordRequired, "كلمة المرور مطلوبة", "Enter a password")                                 \
    X(kPasswordTooShort, "كلمة المرور 8 أحرف على الأقل",                                           \
      "Use at least 8 characters for the password")                                                \
    X(kPasswordTooLong, "كلمة المرور طويلة جداً", "The password is too long")                       \
    X(kPasswordCommon, "كلمة المرور شائعة أو سهلة التخمين، اختر كلمة مرور أخرى",                   \
      "This password is too common or easy to guess. Choose another one")                          \
    X(kPasswordPersonal, "يجب ألا تحتوي كلمة المرور على اسمك أو بريدك الإلكتروني",                 \
      "The password must not contain your name or email")                                          \
    X(kWrongCredentials, "البريد الإلكتروني أو كلمة المرور غير صحيحة", "Wrong email or password")  \
    X(kTooManySignIns, "محاولات دخول فاشلة كثيرة. حاول مرة أخرى بعد ",                             \
      "Too many failed sign-ins. Try again in ")                                                   \
    X(kTooManyRegistrations, "تم إنشاء حسابات كثيرة من هذا الجهاز. حاول مرة أخرى بعد ",            \
      "Too many accounts were created from this device. Try again in ")                            \
    X(kRegistered, "تم إنشاء الحساب", "Account created")                                           \
    X(kResetSent, "إذا كان البريد مسجلاً لدينا فستصلك رسالة بها رابط إعادة التعيين",                \
      "If this email is registered, we’ve sent it a link to reset the password")                   \
    X(kProfileUpdated, "تم تحديث الملف الشخصي", "Profile updated")                                 \
    X(kSignedOut, "تم تسجيل الخروج", "Signed out")                                                 \
    X(kStationMissing, "المحطة غير موجودة", "Station not found")                                   \
    X(kUnitMissing, "الوحدة غير موجودة", "Unit not found")                                         \
    X(kUnknownKind, "تصنيف الوحدات غير معروف", "Unknown unit type")                                \
    X(kBadLimit, "قيمة الحد غير صحيحة", "The limit is not valid")                                  \
    X(kUnitIdRequired, "رقم الوحدة مطلوب", "The unit is missing")                                  \
    X(kUnitIdInvalid, "رقم الوحدة غير صحيح", "The unit is not valid")                              \
    X(kDateInvalid, "صيغة التاريخ غير صحيحة", "The date is not valid")                             \
    X(kDateRequired, "التاريخ مطلوب", "Choose a date")                                             \
    X(kDateOutOfRange, "يجب أن يكون موعد الزيارة خلال 30 يوماً من اليوم",                           \
      "Choose a visit date within the next 30 days")                                               \
    X(kTimeInvalid, "صيغة الوقت غير صحيحة", "The time is not valid")                               \
    X(kTimeRequired, "الوقت مطلوب", "Choose a time")                                               \
    X(kNotesNotText, "الملاحظات يجب أن تكون نصاً", "The notes must be text")                        \
    X(kNotesTooLong, "الملاحظات طويلة جداً", "The notes are too long")                              \
    X(kUnitUnavailable, "هذه الوحدة غير متاحة للحجز حالياً", "This unit can’t be booked right now") \
    X(kBookingSent, "تم إرسال طلب الحجز", "Booking request sent")                                  \
    X(kUnknownAction, "العملية غير معروفة", "Unknown action")                                      \
    X(kBookingMissing, "الحجز غير موجود", "Booking not found")                                     \
    X(kActionNotAllowed, "لا يمكن تنفيذ هذه العملية على الحجز في حالته الحالية",                   \
      "This can’t be done to the booking in its current state")                                    \
    X(kBookingUpdated, "تم تحديث حالة الحجز", "Booking status updated")                            \
    X(kSinceInvalid, "قيمة since غير صحيحة", "The since value is not valid")                       \
    X(kTitleNotText, "العنوان يجب أن يكون نصاً", "The title must be text")                          \
    X(kTitleTooLong, "العنوان طويل جداً", "The title is too long")                                  \
    X(kBannerTitleRequired, "عنوان الإعلان مطلوب", "Enter a title for the banner")                 \
    X(kSubtitleNotText, "الوصف يجب أن يكون نصاً", "The description must be text")                   \
    X(kSubtitleTooLong, "الوصف طويل جداً", "The description is too long")                           \
    X(kImageNotText, "رابط الصورة يجب أن يكون نصاً", "The image link must be text")                 \
    X(kImageTooLong, "رابط الصورة طويل جداً", "The image link is too long")                         \
    X(kTargetTypeInvalid, "نوع الهدف غير صحيح", "The target type is not valid")                    \
    X(kTargetValueInvalid, "قيمة الهدف غير صحيحة", "The target is not valid")                      \
    X(kTargetValueTooLong, "قيمة الهدف طويلة جداً", "The target is too long")                       \
    X(kSortNotInteger, "الترتيب يجب أن يكون رقماً صحيحاً", "The order must be a whole number")       \
    X(kActiveNotBoolean, "حالة التفعيل يجب أن تكون true أو false", "Active must be true or false") \
    X(kActiveRequired, "حالة التفعيل مطلوبة", "Say whether the banner is active")                  \
    X(kBannerMissing, "الإعلان غير موجود", "Banner not found")                                     \
    X(kBannerAdded, "تمت إضافة الإعلان", "Banner added")                                           \
    X(kBannerUpdated, "تم تحديث الإعلان", "Banner updated")                                        \
    X(kBannerDeleted, "تم حذف الإعلان", "Banner deleted")

namespace zs::http::msg {

// Makes one constant out of one row: the kNotFound row becomes an inline constexpr pointer named
// kNotFound to its Arabic text. The english argument goes unused here but has to stay in the
// parameter list, because a row passes three arguments and the preprocessor rejects a macro that
// takes fewer. The constants are inline so that the many source files including this header share
// one definition of each. The semicolon belongs to the macro, as the rows have none between them.
#define ZS_SERVER_MESSAGE_CONSTANT(name, arabic, english) \
    inline constexpr const char* name = arabic;
// The table calls whatever macro it is handed once per row, so a new row is enough to get a new
// constant, and a name used twice fails to compile here. ZS_SERVER_MESSAGES stays defined
// afterwards, which lets another source expand the same rows with a macro that keeps the English
// too. Some rows spell out a limit that code enforces elsewhere: the 8 in kPasswordTooShort has to
// follow kMinChars in password_policy.cpp, and the 30 in kDateOutOfRange the range of booking
// dates.
ZS_SERVER_MESSAGES(ZS_SERVER_MESSAGE_CONSTANT)
#undef ZS_SERVER_MESSAGE_CONSTANT

// After kTooManySignIns and kTooManyRegistrations: the wait, in the number
// word Arabic grammar wants after "بعد".
inline constexpr const char* kOneMinute = "دقيقة";
// Arabic has a dual, so the word alone already says "two minutes" and no digit goes before it.
// This word and kOneMinute therefore start without a space: the sentence they complete ends in
// one, and a second would show as a gap. There is no form for zero, so a wait has to come to at
// least one minute before a word is picked.
inline constexpr const char* kTwoMinutes = "دقيقتين";
// The plural form. It starts with a space because it follows a digit and not the sentence: a wait
// of 5 is the sentence, then "5", then this, and without the space the digit and the word would
// run together. With the sentence's own closing space, that leaves exactly one space on each side
// of the number.
inline constexpr const char* kFewMinutes = " دقائق";   // 3 to 10, after the number
// The same word as kOneMinute, since Arabic goes back to the singular after these larger numbers,
// but with the space that must follow a digit. The two are not interchangeable: a wait of 15 reads
// "15" and then this, while kOneMinute after "15" would stick to it, and this one used for a
// single minute would leave two spaces after the sentence.
inline constexpr const char* kManyMinutes = " دقيقة";  // 11 and up, after the number

// The languages a reply can be written in. Arabic is the one the constants above already hold, so
// asking inLanguage() for it needs no lookup, while English depends on finding the text in the
// table. A third language would need a further column in the rows, and with it a further parameter
// in each macro that expands them, the one above included.
enum class Language { Arabic, English };

// The language an Accept-Language value prefers among the two the server
// writes; Arabic when it names neither (or is empty or malformed).
Language preferredLanguage(std::string_view acceptLanguage);

// TEXT in LANGUAGE: a message of the list above (or a wait message with its
// minutes) in English when asked for; anything else unchanged.
std::string inLanguage(std::string_view text, Language language);

}  // namespace zs::http::msg
