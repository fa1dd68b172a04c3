#pragma once
// Every text the server sends to people, in one place: a reply's "message"
// is shown to the user unchanged.
namespace zs::http::msg {

// Requests and transport.
inline constexpr const char* kMalformed = "صيغة الطلب غير صحيحة";
inline constexpr const char* kBadPath = "مسار الطلب غير صحيح";
inline constexpr const char* kTooLarge = "حجم الطلب أكبر من المسموح";
inline constexpr const char* kHeadersTooLarge = "ترويسات الطلب أكبر من المسموح";
inline constexpr const char* kMethodNotAllowed = "الطريقة غير مسموحة لهذا المسار";
inline constexpr const char* kUnauthorized = "غير مصرح - يرجى تسجيل الدخول";
inline constexpr const char* kForbidden = "غير مصرح بالوصول";
inline constexpr const char* kNotFound = "المورد غير موجود";
inline constexpr const char* kServer = "خطأ في الخادم";
inline constexpr const char* kInvalid = "بيانات غير صحيحة";

// Accounts.
inline constexpr const char* kNameNotText = "الاسم يجب أن يكون نصاً";
inline constexpr const char* kNameRequired = "الاسم مطلوب";
inline constexpr const char* kNameTooShort = "الاسم قصير جداً";
inline constexpr const char* kNameTooLong = "الاسم طويل جداً";
inline constexpr const char* kEmailNotText = "البريد الإلكتروني يجب أن يكون نصاً";
inline constexpr const char* kEmailRequired = "البريد الإلكتروني مطلوب";
inline constexpr const char* kEmailInvalid = "بريد غير صحيح";
inline constexpr const char* kEmailTaken = "البريد الإلكتروني مستخدم بالفعل";
inline constexpr const char* kPhoneNotText = "رقم الهاتف يجب أن يكون نصاً";
inline constexpr const char* kPhoneInvalid = "رقم الهاتف غير صحيح";
inline constexpr const char* kPasswordNotText = "كلمة المرور يجب أن تكون نصاً";
inline constexpr const char* kPasswordRequired = "كلمة المرور مطلوبة";
inline constexpr const char* kPasswordTooShort = "كلمة المرور 8 أحرف على الأقل";
inline constexpr const char* kPasswordTooLong = "كلمة المرور طويلة جداً";
inline constexpr const char* kPasswordCommon =
    "كلمة المرور شائعة أو سهلة التخمين، اختر كلمة مرور أخرى";
inline constexpr const char* kPasswordPersonal =
    "يجب ألا تحتوي كلمة المرور على اسمك أو بريدك الإلكتروني";
inline constexpr const char* kWrongCredentials = "البريد الإلكتروني أو كلمة المرور غير صحيحة";
// Followed by the wait, as minutesText() words it.
inline constexpr const char* kTooManySignIns = "محاولات دخول فاشلة كثيرة. حاول مرة أخرى بعد ";
inline constexpr const char* kTooManyRegistrations =
    "تم إنشاء حسابات كثيرة من هذا الجهاز. حاول مرة أخرى بعد ";
inline constexpr const char* kRegistered = "تم إنشاء الحساب";
inline constexpr const char* kResetSent =
    "إذا كان البريد مسجلاً لدينا فستصلك رسالة بها رابط إعادة التعيين";
inline constexpr const char* kProfileUpdated = "تم تحديث الملف الشخصي";
inline constexpr const char* kSignedOut = "تم تسجيل الخروج";
// The number word Arabic grammar wants after "بعد".
inline constexpr const char* kOneMinute = "دقيقة";
inline constexpr const char* kTwoMinutes = "دقيقتين";
inline constexpr const char* kFewMinutes = " دقائق";   // 3 to 10, after the number
inline constexpr const char* kManyMinutes = " دقيقة";  // 11 and up, after the number

// Catalogue.
inline constexpr const char* kStationMissing = "المحطة غير موجودة";
inline constexpr const char* kUnitMissing = "الوحدة غير موجودة";
inline constexpr const char* kUnknownKind = "تصنيف الوحدات غير معروف";
inline constexpr const char* kBadLimit = "قيمة الحد غير صحيحة";

// Bookings.
inline constexpr const char* kUnitIdRequired = "رقم الوحدة مطلوب";
inline constexpr const char* kUnitIdInvalid = "رقم الوحدة غير صحيح";
inline constexpr const char* kDateInvalid = "صيغة التاريخ غير صحيحة";
inline constexpr const char* kDateRequired = "التاريخ مطلوب";
inline constexpr const char* kDateOutOfRange = "يجب أن يكون موعد الزيارة خلال 30 يوماً من اليوم";
inline constexpr const char* kTimeInvalid = "صيغة الوقت غير صحيحة";
inline constexpr const char* kTimeRequired = "الوقت مطلوب";
inline constexpr const char* kNotesNotText = "الملاحظات يجب أن تكون نصاً";
inline constexpr const char* kNotesTooLong = "الملاحظات طويلة جداً";
inline constexpr const char* kUnitUnavailable = "هذه الوحدة غير متاحة للحجز حالياً";
inline constexpr const char* kBookingSent = "تم إرسال طلب الحجز";
inline constexpr const char* kUnknownAction = "العملية غير معروفة";
inline constexpr const char* kBookingMissing = "الحجز غير موجود";
inline constexpr const char* kActionNotAllowed =
    "لا يمكن تنفيذ هذه العملية على الحجز في حالته الحالية";
inline constexpr const char* kBookingUpdated = "تم تحديث حالة الحجز";
inline constexpr const char* kSinceInvalid = "قيمة since غير صحيحة";

// Administration.
inline constexpr const char* kTitleNotText = "العنوان يجب أن يكون نصاً";
inline constexpr const char* kTitleTooLong = "العنوان طويل جداً";
inline constexpr const char* kBannerTitleRequired = "عنوان الإعلان مطلوب";
inline constexpr const char* kSubtitleNotText = "الوصف يجب أن يكون نصاً";
inline constexpr const char* kSubtitleTooLong = "الوصف طويل جداً";
inline constexpr const char* kImageNotText = "رابط الصورة يجب أن يكون نصاً";
inline constexpr const char* kImageTooLong = "رابط الصورة طويل جداً";
inline constexpr const char* kTargetTypeInvalid = "نوع الهدف غير صحيح";
inline constexpr const char* kTargetValueInvalid = "قيمة الهدف غير صحيحة";
inline constexpr const char* kTargetValueTooLong = "قيمة الهدف طويلة جداً";
inline constexpr const char* kSortNotInteger = "الترتيب يجب أن يكون رقماً صحيحاً";
inline constexpr const char* kActiveNotBoolean = "حالة التفعيل يجب أن تكون true أو false";
inline constexpr const char* kActiveRequired = "حالة التفعيل مطلوبة";
inline constexpr const char* kBannerMissing = "الإعلان غير موجود";
inline constexpr const char* kBannerAdded = "تمت إضافة الإعلان";
inline constexpr const char* kBannerUpdated = "تم تحديث الإعلان";
inline constexpr const char* kBannerDeleted = "تم حذف الإعلان";

}  // namespace zs::http::msg
