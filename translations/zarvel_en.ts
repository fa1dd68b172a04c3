<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en_US" sourcelanguage="ar_EG">
<context>
    <name>AdCard</name>
    <message>
        <source>إعلان</source>
        <translation>Ad</translation>
    </message>
</context>
<context>
    <name>AdminAiTab</name>
    <message>
        <source>الذكاء الاصطناعي</source>
        <translation>AI</translation>
    </message>
    <message>
        <source>مساعد AI</source>
        <translation>AI assistant</translation>
    </message>
    <message>
        <source>تحليل البيانات والتوقعات</source>
        <translation>Data analysis and forecasts</translation>
    </message>
</context>
<context>
    <name>AdminBookingRow</name>
    <message>
        <source>معلق</source>
        <translation>Pending</translation>
    </message>
    <message>
        <source>مؤكد</source>
        <translation>Confirmed</translation>
    </message>
    <message>
        <source>منتهي</source>
        <translation>Completed</translation>
    </message>
    <message>
        <source>ملغي</source>
        <translation>Cancelled</translation>
    </message>
    <message>
        <source>إلغاء</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>تأكيد</source>
        <translation>Confirm</translation>
    </message>
    <message>
        <source>إنهاء</source>
        <translation>Complete</translation>
    </message>
    <message>
        <source>حجز %1</source>
        <translation>Booking %1</translation>
    </message>
    <message>
        <source>%1 • %2   |   مرجع: %3</source>
        <translation>%1 • %2   |   Ref: %3</translation>
    </message>
    <message>
        <source>، </source>
        <translation>, </translation>
    </message>
    <message>
        <source>جارٍ التنفيذ</source>
        <translation>Working on it</translation>
    </message>
</context>
<context>
    <name>AdminBookingsTab</name>
    <message>
        <source>تعذر تنفيذ العملية</source>
        <translation>Couldn&apos;t complete the action</translation>
    </message>
    <message>
        <source>لا توجد حجوزات</source>
        <translation>No bookings</translation>
    </message>
    <message>
        <source>الحجوزات</source>
        <translation>Bookings</translation>
    </message>
</context>
<context>
    <name>AdminContractsTab</name>
    <message>
        <source>العقود</source>
        <translation>Contracts</translation>
    </message>
    <message>
        <source>إدارة عقود المستأجرين</source>
        <translation>Manage tenants&apos; contracts</translation>
    </message>
    <message>
        <source>إضافة عقد</source>
        <translation>Add contract</translation>
    </message>
</context>
<context>
    <name>AdminDashboardTab</name>
    <message>
        <source>إجمالي الإيرادات</source>
        <translation>Total revenue</translation>
    </message>
    <message>
        <source>ج.م</source>
        <translation>EGP</translation>
    </message>
    <message>
        <source>المتاجر النشطة</source>
        <translation>Active shops</translation>
    </message>
    <message>
        <source>الحجوزات الشهر</source>
        <translation>Bookings this month</translation>
    </message>
    <message>
        <source>الزوار اليوم</source>
        <translation>Visitors today</translation>
    </message>
    <message>
        <source>لوحة التحكم</source>
        <translation>Dashboard</translation>
    </message>
    <message>
        <source>الإشعارات</source>
        <translation>Notifications</translation>
    </message>
    <message>
        <source>مرحباً، المدير</source>
        <translation>Welcome, admin</translation>
    </message>
    <message>
        <source>نظرة عامة على أداء المحطة</source>
        <translation>An overview of the station&apos;s performance</translation>
    </message>
    <message>
        <source>النشاط الأخير</source>
        <translation>Recent activity</translation>
    </message>
    <message>
        <source>حجز جديد - متجر</source>
        <translation>New booking - shop</translation>
    </message>
    <message>
        <source>منذ 5 دقائق</source>
        <translation>5 minutes ago</translation>
    </message>
    <message>
        <source>دفعة مستلمة - 50,000 ج.م</source>
        <translation>Payment received - EGP 50,000</translation>
    </message>
    <message>
        <source>منذ 15 دقيقة</source>
        <translation>15 minutes ago</translation>
    </message>
    <message>
        <source>طلب صيانة - الموقع B3</source>
        <translation>Maintenance request - unit B3</translation>
    </message>
    <message>
        <source>منذ ساعة</source>
        <translation>An hour ago</translation>
    </message>
    <message>
        <source>، </source>
        <translation>, </translation>
    </message>
</context>
<context>
    <name>AdminLiveTab</name>
    <message>
        <source>المباشر</source>
        <translation>Live</translation>
    </message>
    <message>
        <source>مراقبة مباشرة</source>
        <translation>Live monitoring</translation>
    </message>
    <message>
        <source>المراقبة الحية للمحطة والمتاجر</source>
        <translation>Live monitoring of the station and its shops</translation>
    </message>
</context>
<context>
    <name>AdminScreen</name>
    <message>
        <source>لوحة التحكم</source>
        <translation>Dashboard</translation>
    </message>
    <message>
        <source>مباشر</source>
        <translation>Live</translation>
    </message>
    <message>
        <source>العقود</source>
        <translation>Contracts</translation>
    </message>
    <message>
        <source>الإعدادات</source>
        <translation>Settings</translation>
    </message>
    <message>
        <source>أقسام لوحة التحكم</source>
        <translation>Dashboard sections</translation>
    </message>
</context>
<context>
    <name>AdminSettingsTab</name>
    <message>
        <source>الإعدادات</source>
        <translation>Settings</translation>
    </message>
    <message>
        <source>وضع الصيانة</source>
        <translation>Maintenance mode</translation>
    </message>
    <message>
        <source>إشعارات النظام</source>
        <translation>System notifications</translation>
    </message>
    <message>
        <source>الوضع المظلم</source>
        <translation>Dark mode</translation>
    </message>
    <message>
        <source>إدارة المستخدمين</source>
        <translation>Users</translation>
    </message>
    <message>
        <source>اللغات</source>
        <translation>Languages</translation>
    </message>
    <message>
        <source>نسخ احتياطي</source>
        <translation>Backup</translation>
    </message>
    <message>
        <source>السجل</source>
        <translation>Log</translation>
    </message>
    <message>
        <source>حول التطبيق</source>
        <translation>About the app</translation>
    </message>
</context>
<context>
    <name>AdsCarousel</name>
    <message>
        <source>الإعلانات</source>
        <translation>Ads</translation>
    </message>
</context>
<context>
    <name>ApiService</name>
    <message>
        <source>انتهت مهلة الاتصال بالخادم</source>
        <translation>The server took too long to answer</translation>
    </message>
    <message>
        <source>تم إلغاء الطلب</source>
        <translation>The request was cancelled</translation>
    </message>
    <message>
        <source>خطأ في الاتصال بالشبكة</source>
        <translation>Couldn&apos;t connect to the network</translation>
    </message>
    <message>
        <source>حدث خطأ غير متوقع</source>
        <translation>Something went wrong</translation>
    </message>
    <message>
        <source>طلب غير صحيح</source>
        <translation>Invalid request</translation>
    </message>
    <message>
        <source>غير مصرح - يرجى تسجيل الدخول</source>
        <translation>Not signed in - please sign in</translation>
    </message>
    <message>
        <source>غير مصرح بالوصول</source>
        <translation>Access denied</translation>
    </message>
    <message>
        <source>المورد غير موجود</source>
        <translation>Not found</translation>
    </message>
    <message>
        <source>بيانات غير صحيحة</source>
        <translation>Invalid data</translation>
    </message>
    <message>
        <source>خطأ في الخادم</source>
        <translation>Server error</translation>
    </message>
    <message>
        <source>خطأ غير متوقع (%1)</source>
        <translation>Unexpected error (%1)</translation>
    </message>
</context>
<context>
    <name>AppAdminScreen</name>
    <message>
        <source>لوحة التطبيق</source>
        <translation>App admin</translation>
    </message>
    <message>
        <source>الإحصائيات</source>
        <translation>Statistics</translation>
    </message>
    <message>
        <source>الإعلانات</source>
        <translation>Ads</translation>
    </message>
    <message>
        <source>الحجوزات</source>
        <translation>Bookings</translation>
    </message>
    <message>
        <source>أقسام لوحة التطبيق</source>
        <translation>App admin sections</translation>
    </message>
</context>
<context>
    <name>AuthProvider</name>
    <message>
        <source>حدث خطأ غير متوقع</source>
        <translation>Something went wrong</translation>
    </message>
</context>
<context>
    <name>AuthWidgets</name>
    <message>
        <source>رجوع</source>
        <translation>Back</translation>
    </message>
    <message>
        <source>إظهار كلمة المرور</source>
        <translation>Show password</translation>
    </message>
    <message>
        <source>إخفاء كلمة المرور</source>
        <translation>Hide password</translation>
    </message>
    <message>
        <source>بريد غير صحيح</source>
        <translation>Invalid email</translation>
    </message>
    <message>
        <source>كلمة المرور مطلوبة</source>
        <translation>Password is required</translation>
    </message>
    <message>
        <source>6 أحرف على الأقل</source>
        <translation>At least 6 characters</translation>
    </message>
</context>
<context>
    <name>BannerDialog</name>
    <message>
        <source>إعلان جديد</source>
        <translation>New ad</translation>
    </message>
    <message>
        <source>العنوان *</source>
        <translation>Title *</translation>
    </message>
    <message>
        <source>وصف مختصر</source>
        <translation>Short description</translation>
    </message>
    <message>
        <source>رابط الصورة</source>
        <translation>Image link</translation>
    </message>
    <message>
        <source>https://... أو /media/...</source>
        <translation>https://... or /media/...</translation>
    </message>
    <message>
        <source>نوع الهدف</source>
        <translation>Link type</translation>
    </message>
    <message>
        <source>إلغاء</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>إضافة</source>
        <translation>Add</translation>
    </message>
    <message>
        <source>الرابط الكامل</source>
        <translation>Full link</translation>
    </message>
    <message>
        <source>المعرّف (ID)</source>
        <translation>ID</translation>
    </message>
</context>
<context>
    <name>BannerItem</name>
    <message>
        <source>بدون رابط</source>
        <translation>No link</translation>
    </message>
    <message>
        <source>محطة</source>
        <translation>Station</translation>
    </message>
    <message>
        <source>وحدة</source>
        <translation>Unit</translation>
    </message>
    <message>
        <source>خبر</source>
        <translation>News</translation>
    </message>
    <message>
        <source>رابط خارجي</source>
        <translation>External link</translation>
    </message>
</context>
<context>
    <name>BannerRow</name>
    <message>
        <source>تفعيل الإعلان: %1</source>
        <translation>Show ad: %1</translation>
    </message>
    <message>
        <source>حذف الإعلان: %1</source>
        <translation>Delete ad: %1</translation>
    </message>
</context>
<context>
    <name>BannersTab</name>
    <message>
        <source>الإعلانات</source>
        <translation>Ads</translation>
    </message>
    <message>
        <source>إعلان جديد</source>
        <translation>New ad</translation>
    </message>
    <message>
        <source>لا توجد إعلانات — أضف أول إعلان</source>
        <translation>No ads yet — add the first one</translation>
    </message>
</context>
<context>
    <name>BookVisitScreen</name>
    <message>
        <source>فشل الحجز، حاول مرة أخرى</source>
        <translation>Couldn&apos;t book the visit. Please try again</translation>
    </message>
    <message>
        <source>حجز زيارة</source>
        <translation>Book a visit</translation>
    </message>
    <message>
        <source>متجر</source>
        <translation>Shop</translation>
    </message>
    <message>
        <source>120 م² - محطة الرئيسية</source>
        <translation>120 m² - Main station</translation>
    </message>
    <message>
        <source>50,000 ج.م / شهرياً</source>
        <translation>EGP 50,000 / month</translation>
    </message>
    <message>
        <source>%1 م²</source>
        <translation>%1 m²</translation>
    </message>
    <message>
        <source>ج.م</source>
        <translation>EGP</translation>
    </message>
    <message>
        <source>/ سنوياً</source>
        <translation>/ year</translation>
    </message>
    <message>
        <source>/ شهرياً</source>
        <translation>/ month</translation>
    </message>
    <message>
        <source>السعر عند التواصل</source>
        <translation>Price on request</translation>
    </message>
    <message>
        <source>اختر التاريخ والوقت</source>
        <translation>Choose a date and time</translation>
    </message>
    <message>
        <source>التاريخ</source>
        <translation>Date</translation>
    </message>
    <message>
        <source>الوقت</source>
        <translation>Time</translation>
    </message>
    <message>
        <source>ملاحظات إضافية</source>
        <translation>Notes</translation>
    </message>
    <message>
        <source>أضف أي ملاحظات أو طلبات خاصة...</source>
        <translation>Add any notes or special requests...</translation>
    </message>
    <message>
        <source>الزيارة مجانية - لا توجد رسوم إضافية</source>
        <translation>Visits are free - no extra fees</translation>
    </message>
    <message>
        <source>تأكيد الحجز</source>
        <translation>Confirm booking</translation>
    </message>
    <message>
        <source>تم تأكيد الحجز</source>
        <translation>Booking confirmed</translation>
    </message>
    <message>
        <source>سيتم التواصل معك لتأكيد الموعد</source>
        <translation>We&apos;ll contact you to confirm the time</translation>
    </message>
    <message>
        <source>عرض حجوزاتي</source>
        <translation>View my bookings</translation>
    </message>
    <message>
        <source>اختر التاريخ</source>
        <translation>Choose a date</translation>
    </message>
    <message>
        <source>موافق</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>إلغاء</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>الشهر السابق</source>
        <translation>Previous month</translation>
    </message>
    <message>
        <source>الشهر التالي</source>
        <translation>Next month</translation>
    </message>
    <message>
        <source>اختر الوقت</source>
        <translation>Choose a time</translation>
    </message>
    <message>
        <source>الساعة</source>
        <translation>Hour</translation>
    </message>
    <message>
        <source>الدقائق</source>
        <translation>Minutes</translation>
    </message>
</context>
<context>
    <name>BookingRow</name>
    <message>
        <source>، </source>
        <translation>, </translation>
    </message>
    <message>
        <source>عقار</source>
        <translation>Property</translation>
    </message>
    <message>
        <source>قيد الانتظار</source>
        <translation>Pending</translation>
    </message>
    <message>
        <source>مؤكد</source>
        <translation>Confirmed</translation>
    </message>
    <message>
        <source>ملغي</source>
        <translation>Cancelled</translation>
    </message>
    <message>
        <source>منتهي</source>
        <translation>Completed</translation>
    </message>
</context>
<context>
    <name>BookingSyncService</name>
    <message>
        <source>✅ تم تأكيد حجزك</source>
        <translation>✅ Your booking is confirmed</translation>
    </message>
    <message>
        <source>حجز %1 • موعد المعاينة %2</source>
        <translation>Booking %1 • Visit on %2</translation>
    </message>
    <message>
        <source>🏁 انتهت زيارتك</source>
        <translation>🏁 Your visit is over</translation>
    </message>
    <message>
        <source>حجز %1 • شكراً لثقتك في زارفل</source>
        <translation>Booking %1 • Thank you for choosing Zarvel</translation>
    </message>
    <message>
        <source>❌ تم إلغاء الحجز</source>
        <translation>❌ Your booking was cancelled</translation>
    </message>
    <message>
        <source>حجز %1 • تواصل معنا لأي استفسار</source>
        <translation>Booking %1 • Contact us with any questions</translation>
    </message>
    <message>
        <source>📋 تحديث على حجزك</source>
        <translation>📋 Your booking was updated</translation>
    </message>
    <message>
        <source>حجز %1 • الحالة: %2</source>
        <translation>Booking %1 • Status: %2</translation>
    </message>
</context>
<context>
    <name>BookingsPage</name>
    <message>
        <source>لا توجد حجوزات هنا</source>
        <translation>No bookings here</translation>
    </message>
    <message>
        <source>قائمة الحجوزات</source>
        <translation>Bookings list</translation>
    </message>
</context>
<context>
    <name>BookingsTab</name>
    <message>
        <source>حجوزاتي</source>
        <translation>My bookings</translation>
    </message>
    <message>
        <source>قيد الانتظار</source>
        <translation>Pending</translation>
    </message>
    <message>
        <source>المؤكدة</source>
        <translation>Confirmed</translation>
    </message>
    <message>
        <source>المنتهية</source>
        <translation>Completed</translation>
    </message>
    <message>
        <source>خطأ في تحميل الحجوزات</source>
        <translation>Couldn&apos;t load your bookings</translation>
    </message>
</context>
<context>
    <name>Brand</name>
    <message>
        <source>زارفل</source>
        <translation>Zarvel</translation>
    </message>
</context>
<context>
    <name>CompareChooser</name>
    <message>
        <source>اختر وحدة للمقارنة</source>
        <translation>Choose a unit to compare</translation>
    </message>
    <message>
        <source>ابحث بالاسم أو النوع أو المحطة</source>
        <translation>Search by name, type or station</translation>
    </message>
    <message>
        <source>لا توجد وحدات مطابقة</source>
        <translation>No matching units</translation>
    </message>
    <message>
        <source>إغلاق</source>
        <translation>Close</translation>
    </message>
    <message>
        <source>، </source>
        <translation>, </translation>
    </message>
    <message>
        <source>مضافة</source>
        <translation>Added</translation>
    </message>
</context>
<context>
    <name>CompareScreen</name>
    <message>
        <source>مقارنة المتاجر</source>
        <translation>Compare shops</translation>
    </message>
    <message>
        <source>إضافة</source>
        <translation>Add</translation>
    </message>
    <message>
        <source>إضافة متجر</source>
        <translation>Add shop</translation>
    </message>
    <message>
        <source>اختيار</source>
        <translation>Choose</translation>
    </message>
    <message>
        <source>لا توجد وحدات للمقارنة</source>
        <translation>No units to compare</translation>
    </message>
    <message>
        <source>أضف وحدة من «إضافة متجر» لتبدأ المقارنة</source>
        <translation>Add a unit with “Add shop” to start comparing</translation>
    </message>
    <message>
        <source>يمكن مقارنة ثلاث وحدات على الأكثر</source>
        <translation>You can compare up to three units</translation>
    </message>
    <message>
        <source>السعر</source>
        <translation>Price</translation>
    </message>
    <message>
        <source>المساحة</source>
        <translation>Area</translation>
    </message>
    <message>
        <source>النوع</source>
        <translation>Type</translation>
    </message>
    <message>
        <source>الموقع</source>
        <translation>Location</translation>
    </message>
    <message>
        <source>الحالة</source>
        <translation>Status</translation>
    </message>
    <message>
        <source>التقييم</source>
        <translation>Rating</translation>
    </message>
    <message>
        <source>المرافق</source>
        <translation>Facilities</translation>
    </message>
    <message>
        <source>%1 م²</source>
        <translation>%1 m²</translation>
    </message>
    <message>
        <source>، </source>
        <translation>, </translation>
    </message>
</context>
<context>
    <name>Emblem</name>
    <message>
        <source>زارفل</source>
        <translation>Zarvel</translation>
    </message>
</context>
<context>
    <name>FaqScreen</name>
    <message>
        <source>كيف يمكنني حجز زيارة؟</source>
        <translation>How do I book a visit?</translation>
    </message>
    <message>
        <source>يمكنك حجز زيارة من خلال تصفح المحطات والمتاجر، ثم اختيار &quot;حجز زيارة&quot; واختيار التاريخ والوقت المناسبين.</source>
        <translation>Browse the stations and shops, tap &quot;Book a visit&quot; and pick a date and time that suit you.</translation>
    </message>
    <message>
        <source>هل الزيارة مجانية؟</source>
        <translation>Is the visit free?</translation>
    </message>
    <message>
        <source>نعم، حجز الزيارة مجاني تماماً ولا توجد أي رسوم إضافية.</source>
        <translation>Yes, booking a visit is completely free, with no extra fees.</translation>
    </message>
    <message>
        <source>كيف يمكنني التواصل مع المالك؟</source>
        <translation>How do I contact the owner?</translation>
    </message>
    <message>
        <source>بعد حجز الزيارة، سيتم توفير معلومات التواصل مع المالك أو مندوب المحطة.</source>
        <translation>Once you book a visit, we&apos;ll share the contact details of the owner or the station&apos;s representative.</translation>
    </message>
    <message>
        <source>هل يمكنني إلغاء الحجز؟</source>
        <translation>Can I cancel a booking?</translation>
    </message>
    <message>
        <source>نعم، يمكنك إلغاء الحجز قبل 24 ساعة من الموعد المحدد دون أي رسوم.</source>
        <translation>Yes, you can cancel free of charge up to 24 hours before your visit.</translation>
    </message>
    <message>
        <source>كيف أدفع الإيجار؟</source>
        <translation>How do I pay the rent?</translation>
    </message>
    <message>
        <source>يمكنك الدفع عبر التحويل البنكي أو البطاقات الائتمانية من خلال المنصة.</source>
        <translation>You can pay by bank transfer or by credit card on the platform.</translation>
    </message>
    <message>
        <source>هل يوجد دعم فني؟</source>
        <translation>Is there technical support?</translation>
    </message>
    <message>
        <source>نعم، يمكنك التواصل مع فريق الدعم عبر الهاتف أو الواتساب أو البريد الإلكتروني من صفحة المساعدة.</source>
        <translation>Yes, you can reach our support team by phone, WhatsApp or email from the help page.</translation>
    </message>
    <message>
        <source>الأسئلة الشائعة</source>
        <translation>FAQ</translation>
    </message>
</context>
<context>
    <name>FeedCategories</name>
    <message>
        <source>الكل</source>
        <translation>All</translation>
    </message>
    <message>
        <source>محلات</source>
        <translation>Shops</translation>
    </message>
    <message>
        <source>مطاعم</source>
        <translation>Restaurants</translation>
    </message>
    <message>
        <source>كافيهات</source>
        <translation>Cafés</translation>
    </message>
    <message>
        <source>صيدليات</source>
        <translation>Pharmacies</translation>
    </message>
    <message>
        <source>سوبر ماركت</source>
        <translation>Supermarket</translation>
    </message>
    <message>
        <source>مخازن</source>
        <translation>Warehouses</translation>
    </message>
    <message>
        <source>صالات عرض</source>
        <translation>Showrooms</translation>
    </message>
    <message>
        <source>مكاتب</source>
        <translation>Offices</translation>
    </message>
</context>
<context>
    <name>ForgotPasswordScreen</name>
    <message>
        <source>نسيت كلمة المرور</source>
        <translation>Forgot password</translation>
    </message>
    <message>
        <source>استعادة كلمة المرور</source>
        <translation>Reset your password</translation>
    </message>
    <message>
        <source>أدخل بريدك الإلكتروني وسنرسل لك رابط إعادة التعيين</source>
        <translation>Enter your email and we&apos;ll send you a reset link</translation>
    </message>
    <message>
        <source>البريد الإلكتروني</source>
        <translation>Email</translation>
    </message>
    <message>
        <source>إرسال الرابط</source>
        <translation>Send link</translation>
    </message>
    <message>
        <source>تم الإرسال!</source>
        <translation>Sent!</translation>
    </message>
    <message>
        <source>تحقق من بريدك الإلكتروني للرابط</source>
        <translation>Check your email for the link</translation>
    </message>
    <message>
        <source>العودة لتسجيل الدخول</source>
        <translation>Back to sign in</translation>
    </message>
</context>
<context>
    <name>HeaderBand</name>
    <message>
        <source>الوحدة المختارة</source>
        <translation>Selected unit</translation>
    </message>
</context>
<context>
    <name>LanguageDialog</name>
    <message>
        <source>اللغة</source>
        <translation>Language</translation>
    </message>
    <message>
        <source>العربية</source>
        <translation>العربية</translation>
    </message>
    <message>
        <source>English</source>
        <translation>English</translation>
    </message>
    <message>
        <source>محدد</source>
        <translation>Selected</translation>
    </message>
    <message>
        <source>إغلاق</source>
        <translation>Close</translation>
    </message>
</context>
<context>
    <name>Listing</name>
    <message>
        <source>محل</source>
        <translation>Shop</translation>
    </message>
    <message>
        <source>كشك</source>
        <translation>Kiosk</translation>
    </message>
    <message>
        <source>خدمات</source>
        <translation>Services</translation>
    </message>
    <message>
        <source>وقود</source>
        <translation>Fuel</translation>
    </message>
    <message>
        <source>كافيه</source>
        <translation>Café</translation>
    </message>
    <message>
        <source>مطعم</source>
        <translation>Restaurant</translation>
    </message>
    <message>
        <source>صيدلية</source>
        <translation>Pharmacy</translation>
    </message>
    <message>
        <source>سوبر ماركت</source>
        <translation>Supermarket</translation>
    </message>
    <message>
        <source>مكتب</source>
        <translation>Office</translation>
    </message>
    <message>
        <source>مخزن</source>
        <translation>Warehouse</translation>
    </message>
    <message>
        <source>صالة عرض</source>
        <translation>Showroom</translation>
    </message>
    <message>
        <source>أخرى</source>
        <translation>Other</translation>
    </message>
    <message>
        <source>متاح</source>
        <translation>Available</translation>
    </message>
    <message>
        <source>محجوز</source>
        <translation>Reserved</translation>
    </message>
    <message>
        <source>مؤجر</source>
        <translation>Rented</translation>
    </message>
    <message>
        <source>صيانة</source>
        <translation>Maintenance</translation>
    </message>
    <message>
        <source>قريباً</source>
        <translation>Coming soon</translation>
    </message>
    <message>
        <source>ج/سنة</source>
        <translation>EGP/yr</translation>
    </message>
    <message>
        <source>ج/شهر</source>
        <translation>EGP/mo</translation>
    </message>
    <message>
        <source>السعر عند التواصل</source>
        <translation>Price on request</translation>
    </message>
    <message>
        <source>%1 جنيه سنوياً</source>
        <translation>%1 pounds a year</translation>
    </message>
    <message>
        <source>%1 جنيه شهرياً</source>
        <translation>%1 pounds a month</translation>
    </message>
    <message>
        <source>%1 متر مربع</source>
        <translation>%1 square metres</translation>
    </message>
</context>
<context>
    <name>ListingCard</name>
    <message>
        <source>مميز</source>
        <translation>Featured</translation>
    </message>
    <message>
        <source>السعر عند التواصل</source>
        <translation>Price on request</translation>
    </message>
    <message>
        <source>%1 م²</source>
        <translation>%1 m²</translation>
    </message>
    <message>
        <source>الدور %1</source>
        <translation>Floor %1</translation>
    </message>
    <message>
        <source>، </source>
        <translation>, </translation>
    </message>
</context>
<context>
    <name>LoginPrompt</name>
    <message>
        <source>سجّل دخولك لمتابعة حجوزاتك</source>
        <translation>Sign in to follow your bookings</translation>
    </message>
    <message>
        <source>ستجد هنا كل حجوز المعاينات وحالتها المباشرة</source>
        <translation>You&apos;ll find all your visit bookings and their live status here</translation>
    </message>
    <message>
        <source>تسجيل الدخول</source>
        <translation>Sign in</translation>
    </message>
</context>
<context>
    <name>LoginScreen</name>
    <message>
        <source>تسجيل الدخول</source>
        <translation>Sign in</translation>
    </message>
    <message>
        <source>البريد الإلكتروني</source>
        <translation>Email</translation>
    </message>
    <message>
        <source>كلمة المرور</source>
        <translation>Password</translation>
    </message>
    <message>
        <source>نسيت كلمة المرور؟</source>
        <translation>Forgot password?</translation>
    </message>
    <message>
        <source>أو</source>
        <translation>or</translation>
    </message>
    <message>
        <source>تسجيل بالهاتف</source>
        <translation>Sign in with phone</translation>
    </message>
    <message>
        <source>ليس لديك حساب؟ </source>
        <translation>Don&apos;t have an account? </translation>
    </message>
    <message>
        <source>سجل الآن</source>
        <translation>Sign up</translation>
    </message>
    <message>
        <source>ليس لديك حساب؟ سجل الآن</source>
        <translation>Don&apos;t have an account? Sign up</translation>
    </message>
    <message>
        <source>البريد الإلكتروني مطلوب</source>
        <translation>Email is required</translation>
    </message>
    <message>
        <source>تم تسجيل الدخول</source>
        <translation>Signed in</translation>
    </message>
</context>
<context>
    <name>MainTab</name>
    <message>
        <source>تعذر تحميل الوحدات</source>
        <translation>Couldn&apos;t load the units</translation>
    </message>
    <message>
        <source>لا توجد وحدات في هذا القسم حالياً</source>
        <translation>No units in this category yet</translation>
    </message>
    <message>
        <source>الإشعارات</source>
        <translation>Notifications</translation>
    </message>
    <message>
        <source>وحدات معروضة</source>
        <translation>Featured units</translation>
    </message>
    <message numerus="yes">
        <source>%n وحدة</source>
        <translation>
            <numerusform>%n unit</numerusform>
            <numerusform>%n units</numerusform>
        </translation>
    </message>
    <message>
        <source>الرئيسية</source>
        <translation>Home</translation>
    </message>
</context>
<context>
    <name>MaintenanceScreen</name>
    <message>
        <source>قريباً</source>
        <translation>Coming soon</translation>
    </message>
    <message>
        <source>نعمل بجد لنقدم لك أفضل تجربة لحجز وشراء محطات الوقود</source>
        <translation>We&apos;re working hard to bring you the best way to book and buy at fuel stations</translation>
    </message>
    <message>
        <source>تواصل معنا</source>
        <translation>Contact us</translation>
    </message>
    <message>
        <source>© 2026 زارفل. جميع الحقوق محفوظة</source>
        <translation>© 2026 Zarvel. All rights reserved</translation>
    </message>
    <message>
        <source>واتساب</source>
        <translation>WhatsApp</translation>
    </message>
    <message>
        <source>البريد الإلكتروني</source>
        <translation>Email</translation>
    </message>
    <message>
        <source>يوم</source>
        <translation>Days</translation>
    </message>
    <message>
        <source>ساعة</source>
        <translation>Hours</translation>
    </message>
    <message>
        <source>دقيقة</source>
        <translation>Minutes</translation>
    </message>
    <message>
        <source>ثانية</source>
        <translation>Seconds</translation>
    </message>
    <message>
        <source>اتصل بنا</source>
        <translation>Call us</translation>
    </message>
    <message>
        <source>بريد إلكتروني</source>
        <translation>Email</translation>
    </message>
    <message>
        <source>البحث الذكي</source>
        <translation>Smart search</translation>
    </message>
    <message>
        <source>ابحث عن المحطة المناسبة</source>
        <translation>Find the right station</translation>
    </message>
    <message>
        <source>حجز سهل</source>
        <translation>Easy booking</translation>
    </message>
    <message>
        <source>احجز زيارتك بضغطة زر</source>
        <translation>Book your visit in one tap</translation>
    </message>
    <message>
        <source>مقارنة الأسعار</source>
        <translation>Compare prices</translation>
    </message>
    <message>
        <source>قارن بين المحطات</source>
        <translation>Compare stations</translation>
    </message>
    <message>
        <source>دفع آمن</source>
        <translation>Secure payment</translation>
    </message>
    <message>
        <source>ادفع بأمان وثقة</source>
        <translation>Pay safely and with confidence</translation>
    </message>
</context>
<context>
    <name>MapTab</name>
    <message>
        <source>الخريطة</source>
        <translation>Map</translation>
    </message>
    <message>
        <source>محطات زارفل مصر</source>
        <translation>Zarvel stations Egypt</translation>
    </message>
    <message>
        <source>بحث</source>
        <translation>Search</translation>
    </message>
    <message>
        <source>تحديث</source>
        <translation>Refresh</translation>
    </message>
    <message numerus="yes">
        <source>%n محطة على الخريطة</source>
        <translation>
            <numerusform>%n station on the map</numerusform>
            <numerusform>%n stations on the map</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>NewsDetailScreen</name>
    <message>
        <source>عنوان الخبر</source>
        <translation>News headline</translation>
    </message>
    <message>
        <source>15 يونيو 2026</source>
        <translation>June 15, 2026</translation>
    </message>
    <message>
        <source>أخبار المحطات</source>
        <translation>Station news</translation>
    </message>
    <message>
        <source>نص المقال كاملاً هنا. هذا النص مؤقت لحين ربط التطبيق بـ API الحقيقي. سيكون المحتوى الحقيقي قادماً من الخادم.</source>
        <translation>The full article goes here. This is placeholder text until the app is connected to the real API; the real content will come from the server.</translation>
    </message>
</context>
<context>
    <name>NewsListScreen</name>
    <message>
        <source>15 يونيو 2026</source>
        <translation>June 15, 2026</translation>
    </message>
    <message>
        <source>الأخبار</source>
        <translation>News</translation>
    </message>
    <message>
        <source>عنوان الخبر %1</source>
        <translation>News headline %1</translation>
    </message>
    <message>
        <source>نص مختصر للخبر يصف المحتوى بشكل عام...</source>
        <translation>A short summary of the story...</translation>
    </message>
</context>
<context>
    <name>NotFoundScreen</name>
    <message>
        <source>هذه الصفحة غير موجودة</source>
        <translation>This page doesn&apos;t exist</translation>
    </message>
    <message>
        <source>رجوع</source>
        <translation>Back</translation>
    </message>
    <message>
        <source>الصفحة الرئيسية</source>
        <translation>Home</translation>
    </message>
</context>
<context>
    <name>NotificationTile</name>
    <message>
        <source>الآن</source>
        <translation>Now</translation>
    </message>
    <message numerus="yes">
        <source>منذ %n د</source>
        <translation>
            <numerusform>%n min ago</numerusform>
            <numerusform>%n min ago</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>منذ %n س</source>
        <translation>
            <numerusform>%n hr ago</numerusform>
            <numerusform>%n hr ago</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>منذ %n ي</source>
        <translation>
            <numerusform>%n day ago</numerusform>
            <numerusform>%n days ago</numerusform>
        </translation>
    </message>
    <message>
        <source>، </source>
        <translation>, </translation>
    </message>
    <message>
        <source>، غير مقروء</source>
        <translation>, unread</translation>
    </message>
</context>
<context>
    <name>NotificationsScreen</name>
    <message>
        <source>حجز جديد</source>
        <translation>New booking</translation>
    </message>
    <message>
        <source>تم تأكيد حجز زيارة المتجر</source>
        <translation>Your visit to the shop is confirmed</translation>
    </message>
    <message>
        <source>في محطة القاهرة</source>
        <translation>At Cairo station</translation>
    </message>
    <message>
        <source>عرض خاص</source>
        <translation>Special offer</translation>
    </message>
    <message>
        <source>خصم 15% على الحجوزات هذا الأسبوع</source>
        <translation>15% off bookings this week</translation>
    </message>
    <message>
        <source>تذكير</source>
        <translation>Reminder</translation>
    </message>
    <message>
        <source>لديك زيارة غداً الساعة 10:00 صباحاً</source>
        <translation>You have a visit tomorrow at 10:00 AM</translation>
    </message>
    <message>
        <source>الإشعارات</source>
        <translation>Notifications</translation>
    </message>
    <message>
        <source>تحديد الكل مقروء</source>
        <translation>Mark all as read</translation>
    </message>
    <message>
        <source>لا توجد إشعارات</source>
        <translation>No notifications</translation>
    </message>
</context>
<context>
    <name>PillNavBar</name>
    <message>
        <source>التنقل</source>
        <translation>Navigation</translation>
    </message>
    <message>
        <source>الرئيسية</source>
        <translation>Home</translation>
    </message>
    <message>
        <source>الخريطة</source>
        <translation>Map</translation>
    </message>
    <message>
        <source>المحطات</source>
        <translation>Stations</translation>
    </message>
    <message>
        <source>الحجوزات</source>
        <translation>Bookings</translation>
    </message>
    <message>
        <source>الملف</source>
        <translation>Profile</translation>
    </message>
</context>
<context>
    <name>PlatformMap</name>
    <message>
        <source>عرض الموقع على خرائط جوجل</source>
        <translation>View on Google Maps</translation>
    </message>
</context>
<context>
    <name>ProfileEditScreen</name>
    <message>
        <source>تعديل الملف الشخصي</source>
        <translation>Edit profile</translation>
    </message>
    <message>
        <source>حفظ</source>
        <translation>Save</translation>
    </message>
    <message>
        <source>تغيير الصورة</source>
        <translation>Change photo</translation>
    </message>
    <message>
        <source>الاسم كامل</source>
        <translation>Full name</translation>
    </message>
    <message>
        <source>البريد الإلكتروني</source>
        <translation>Email</translation>
    </message>
    <message>
        <source>رقم الهاتف</source>
        <translation>Phone number</translation>
    </message>
    <message>
        <source>حفظ التغييرات</source>
        <translation>Save changes</translation>
    </message>
    <message>
        <source>الاسم مطلوب</source>
        <translation>Name is required</translation>
    </message>
    <message>
        <source>تم تحديث الملف الشخصي</source>
        <translation>Profile updated</translation>
    </message>
    <message>
        <source>حدث خطأ غير متوقع</source>
        <translation>Something went wrong</translation>
    </message>
</context>
<context>
    <name>ProfileTab</name>
    <message>
        <source>الملف الشخصي</source>
        <translation>Profile</translation>
    </message>
    <message>
        <source>الحساب</source>
        <translation>Account</translation>
    </message>
    <message>
        <source>تعديل الملف</source>
        <translation>Edit profile</translation>
    </message>
    <message>
        <source>الإشعارات</source>
        <translation>Notifications</translation>
    </message>
    <message>
        <source>لوحة التطبيق</source>
        <translation>App admin</translation>
    </message>
    <message>
        <source>التطبيق</source>
        <translation>App</translation>
    </message>
    <message>
        <source>خدمات الشركة</source>
        <translation>Our services</translation>
    </message>
    <message>
        <source>المساعدة والأسئلة الشائعة</source>
        <translation>Help and FAQ</translation>
    </message>
    <message>
        <source>عن التطبيق</source>
        <translation>About</translation>
    </message>
    <message>
        <source>تسجيل الخروج</source>
        <translation>Sign out</translation>
    </message>
    <message>
        <source>اللغة</source>
        <translation>Language</translation>
    </message>
    <message>
        <source>تعذر حفظ اللغة</source>
        <translation>Couldn&apos;t save the language</translation>
    </message>
</context>
<context>
    <name>PropertyDetailScreen</name>
    <message>
        <source>رجوع</source>
        <translation>Back</translation>
    </message>
    <message>
        <source>تعذر تحميل الوحدة</source>
        <translation>Couldn&apos;t load the unit</translation>
    </message>
    <message>
        <source>تفاصيل الوحدة</source>
        <translation>Unit details</translation>
    </message>
    <message>
        <source>هذه الوحدة غير متاحة حالياً</source>
        <translation>This unit isn&apos;t available right now</translation>
    </message>
    <message>
        <source>السعر عند التواصل</source>
        <translation>Price on request</translation>
    </message>
    <message>
        <source>تواصل للسعر</source>
        <translation>Ask for price</translation>
    </message>
    <message>
        <source>احجز زيارة</source>
        <translation>Book a visit</translation>
    </message>
    <message>
        <source>فتح في الخرائط</source>
        <translation>Open in Maps</translation>
    </message>
    <message>
        <source>جنيه / سنة</source>
        <translation>EGP / year</translation>
    </message>
    <message>
        <source>جنيه / شهرياً</source>
        <translation>EGP / month</translation>
    </message>
    <message>
        <source>صور الوحدة</source>
        <translation>Unit photos</translation>
    </message>
    <message>
        <source>مميز</source>
        <translation>Featured</translation>
    </message>
    <message>
        <source>المواصفات</source>
        <translation>Details</translation>
    </message>
    <message>
        <source>%1 م²</source>
        <translation>%1 m²</translation>
    </message>
    <message>
        <source>المساحة</source>
        <translation>Area</translation>
    </message>
    <message>
        <source>الدور</source>
        <translation>Floor</translation>
    </message>
    <message>
        <source>مواقف</source>
        <translation>Parking</translation>
    </message>
    <message>
        <source>المحطة</source>
        <translation>Station</translation>
    </message>
    <message>
        <source>المنطقة</source>
        <translation>District</translation>
    </message>
    <message>
        <source>الموقع</source>
        <translation>Location</translation>
    </message>
    <message>
        <source>الوصف</source>
        <translation>Description</translation>
    </message>
    <message>
        <source>المميزات</source>
        <translation>Features</translation>
    </message>
    <message>
        <source>%1، %2</source>
        <translation>%1, %2</translation>
    </message>
</context>
<context>
    <name>RegisterScreen</name>
    <message>
        <source>إنشاء حساب جديد</source>
        <translation>Create an account</translation>
    </message>
    <message>
        <source>مرحباً بك في Zarvel</source>
        <translation>Welcome to Zarvel</translation>
    </message>
    <message>
        <source>أنشئ حسابك للبدء</source>
        <translation>Create your account to get started</translation>
    </message>
    <message>
        <source>الاسم كامل</source>
        <translation>Full name</translation>
    </message>
    <message>
        <source>البريد الإلكتروني</source>
        <translation>Email</translation>
    </message>
    <message>
        <source>رقم الهاتف (اختياري)</source>
        <translation>Phone number (optional)</translation>
    </message>
    <message>
        <source>كلمة المرور</source>
        <translation>Password</translation>
    </message>
    <message>
        <source>تأكيد كلمة المرور</source>
        <translation>Confirm password</translation>
    </message>
    <message>
        <source>إنشاء حساب</source>
        <translation>Create account</translation>
    </message>
    <message>
        <source>لديك حساب بالفعل؟ </source>
        <translation>Already have an account? </translation>
    </message>
    <message>
        <source>تسجيل الدخول</source>
        <translation>Sign in</translation>
    </message>
    <message>
        <source>لديك حساب بالفعل؟ تسجيل الدخول</source>
        <translation>Already have an account? Sign in</translation>
    </message>
    <message>
        <source>الاسم مطلوب</source>
        <translation>Name is required</translation>
    </message>
    <message>
        <source>الاسم قصير جداً</source>
        <translation>Name is too short</translation>
    </message>
    <message>
        <source>البريد مطلوب</source>
        <translation>Email is required</translation>
    </message>
    <message>
        <source>كلمة المرور غير متطابقة</source>
        <translation>Passwords don&apos;t match</translation>
    </message>
</context>
<context>
    <name>ScreenPage</name>
    <message>
        <source>رجوع</source>
        <translation>Back</translation>
    </message>
    <message>
        <source>إعادة المحاولة</source>
        <translation>Try again</translation>
    </message>
    <message>
        <source>جارٍ التحميل</source>
        <translation>Loading</translation>
    </message>
</context>
<context>
    <name>SearchScreen</name>
    <message>
        <source>ابحث عن محطة، متجر...</source>
        <translation>Search stations, shops...</translation>
    </message>
    <message>
        <source>ابحث عن المحطات والمتاجر</source>
        <translation>Search for stations and shops</translation>
    </message>
    <message>
        <source>لا توجد نتائج مطابقة</source>
        <translation>No results</translation>
    </message>
    <message>
        <source>جرّب كلمة أقصر، أو اسم محطة أو مدينة أو نوع وحدة مثل مطعم أو صيدلية</source>
        <translation>Try a shorter word, or a station, a city or a kind of unit such as restaurant or pharmacy</translation>
    </message>
    <message>
        <source>، </source>
        <translation>, </translation>
    </message>
    <message>
        <source>مسح البحث</source>
        <translation>Clear search</translation>
    </message>
    <message numerus="yes">
        <source>%n نتيجة</source>
        <translation>
            <numerusform>%n result</numerusform>
            <numerusform>%n results</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>ServicesBanner</name>
    <message>
        <source>خدمات الشركة</source>
        <translation>Our services</translation>
    </message>
    <message>
        <source>تأجير، إدارة محطات، شراكات والمزيد</source>
        <translation>Leasing, station management, partnerships and more</translation>
    </message>
    <message>
        <source>استكشف</source>
        <translation>Explore</translation>
    </message>
</context>
<context>
    <name>ServicesScreen</name>
    <message>
        <source>تأجير الوحدات التجارية</source>
        <translation>Commercial leasing</translation>
    </message>
    <message>
        <source>محلات ومطاعم وكافيهات وصيدليات داخل شبكة محطاتنا بأسعار تنافسية ومواقع استراتيجية</source>
        <translation>Shops, restaurants, cafés and pharmacies across our station network, at competitive prices in prime locations</translation>
    </message>
    <message>
        <source>إدارة وتشغيل المحطات</source>
        <translation>Station management</translation>
    </message>
    <message>
        <source>إدارة متكاملة لمحطات الوقود: تشغيل، صيانة، مراقبة جودة، وتقارير أداء دورية</source>
        <translation>End-to-end fuel station management: operations, maintenance, quality control and regular performance reports</translation>
    </message>
    <message>
        <source>حجز المعاينات</source>
        <translation>Visit booking</translation>
    </message>
    <message>
        <source>احجز زيارة لمعاينة أي وحدة أونلاين في دقائق، ونتابع معك حتى إتمام التعاقد</source>
        <translation>Book a visit to any unit online in minutes, and we&apos;ll stay with you until the contract is signed</translation>
    </message>
    <message>
        <source>شراكات واستثمارات</source>
        <translation>Partnerships and investment</translation>
    </message>
    <message>
        <source>فرص استثمارية وشراكات مع كبار العلامات التجارية في قطاع المحطات والخدمات</source>
        <translation>Investment opportunities and partnerships with leading brands in stations and services</translation>
    </message>
    <message>
        <source>مساحات إعلانية</source>
        <translation>Advertising space</translation>
    </message>
    <message>
        <source>أعلن لعلامتك التجارية داخل أكبر شبكة محطات ووصول لآلاف العملاء يومياً</source>
        <translation>Advertise your brand across the largest station network and reach thousands of customers every day</translation>
    </message>
    <message>
        <source>الدعم والمتابعة</source>
        <translation>Support</translation>
    </message>
    <message>
        <source>فريق دعم متخصص جاهز لمساعدتك في أي استفسار طوال أيام الأسبوع</source>
        <translation>A dedicated support team ready to help with any question, seven days a week</translation>
    </message>
    <message>
        <source>خدمات الشركة</source>
        <translation>Our services</translation>
    </message>
    <message>
        <source>مهتم بأي من خدماتنا؟</source>
        <translation>Interested in any of our services?</translation>
    </message>
    <message>
        <source>تصفح الوحدات المتاحة أو تواصل معنا مباشرة</source>
        <translation>Browse the available units or contact us directly</translation>
    </message>
    <message>
        <source>تصفح الوحدات</source>
        <translation>Browse units</translation>
    </message>
</context>
<context>
    <name>ShopCard</name>
    <message>
        <source>ج.م</source>
        <translation>EGP</translation>
    </message>
    <message>
        <source> / شهرياً</source>
        <translation> / month</translation>
    </message>
    <message>
        <source>عرض</source>
        <translation>View</translation>
    </message>
    <message>
        <source>مقارنة</source>
        <translation>Compare</translation>
    </message>
    <message>
        <source>حجز</source>
        <translation>Book</translation>
    </message>
    <message>
        <source>متاح</source>
        <translation>Available</translation>
    </message>
    <message>
        <source>محجوز</source>
        <translation>Reserved</translation>
    </message>
    <message>
        <source>مباع</source>
        <translation>Sold</translation>
    </message>
    <message>
        <source>عرض %1</source>
        <translation>View %1</translation>
    </message>
    <message>
        <source>مقارنة %1</source>
        <translation>Compare %1</translation>
    </message>
    <message>
        <source>حجز %1</source>
        <translation>Book %1</translation>
    </message>
</context>
<context>
    <name>ShopDetailScreen</name>
    <message>
        <source>أحمد محمود</source>
        <translation>Ahmed Mahmoud</translation>
    </message>
    <message>
        <source>محل تجاري واسع في محطة وقود رئيسية. مناسب لمطعم أو صيدلية أو سوبر ماركت. يتميز بموقع مميز وحركة مرور عالية.</source>
        <translation>A spacious shop at a major fuel station, suited to a restaurant, a pharmacy or a supermarket, in a prime spot with heavy traffic.</translation>
    </message>
    <message>
        <source>الوصف</source>
        <translation>Description</translation>
    </message>
    <message>
        <source>المميزات</source>
        <translation>Features</translation>
    </message>
    <message>
        <source>المالك</source>
        <translation>Owner</translation>
    </message>
    <message>
        <source>متجر</source>
        <translation>Shop</translation>
    </message>
    <message>
        <source>السعر الشهري</source>
        <translation>Monthly rent</translation>
    </message>
    <message>
        <source>50,000 ج.م</source>
        <translation>EGP 50,000</translation>
    </message>
    <message>
        <source>متاح</source>
        <translation>Available</translation>
    </message>
    <message>
        <source>المساحة</source>
        <translation>Area</translation>
    </message>
    <message>
        <source>120 م²</source>
        <translation>120 m²</translation>
    </message>
    <message>
        <source>الموقع</source>
        <translation>Location</translation>
    </message>
    <message>
        <source>شارع رئيسي</source>
        <translation>Main road</translation>
    </message>
    <message>
        <source>التجهيزات</source>
        <translation>Fittings</translation>
    </message>
    <message>
        <source>مكيف</source>
        <translation>Air-conditioned</translation>
    </message>
    <message>
        <source>المرافق</source>
        <translation>Facilities</translation>
    </message>
    <message>
        <source>موقف سيارات</source>
        <translation>Parking</translation>
    </message>
    <message>
        <source>موثوق - 15 معاملة</source>
        <translation>Trusted - 15 deals</translation>
    </message>
    <message>
        <source>اتصل</source>
        <translation>Call</translation>
    </message>
    <message>
        <source>احجز زيارة</source>
        <translation>Book a visit</translation>
    </message>
    <message>
        <source>السعر الشهري 50,000 جنيه</source>
        <translation>Monthly price 50,000 pounds</translation>
    </message>
    <message>
        <source>120 متر مربع</source>
        <translation>120 square metres</translation>
    </message>
    <message>
        <source>%1، %2</source>
        <translation>%1, %2</translation>
    </message>
</context>
<context>
    <name>SourceHelpers</name>
    <message>
        <source>حدث خطأ غير متوقع</source>
        <translation>Something went wrong</translation>
    </message>
</context>
<context>
    <name>SplashScreen</name>
    <message>
        <source>منصة محطات الوقود الذكية</source>
        <translation>The smart fuel station platform</translation>
    </message>
</context>
<context>
    <name>StationDetailScreen</name>
    <message>
        <source>المحطة غير موجودة</source>
        <translation>Station not found</translation>
    </message>
    <message>
        <source>خطأ</source>
        <translation>Error</translation>
    </message>
    <message>
        <source>يفتح %1 - يغلق %2</source>
        <translation>Opens %1 - closes %2</translation>
    </message>
    <message>
        <source>%1 م²</source>
        <translation>%1 m²</translation>
    </message>
    <message>
        <source>، </source>
        <translation>, </translation>
    </message>
    <message>
        <source>مشاركة</source>
        <translation>Share</translation>
    </message>
    <message>
        <source>المفضلة</source>
        <translation>Favorites</translation>
    </message>
    <message>
        <source>مفتوح</source>
        <translation>Open</translation>
    </message>
    <message>
        <source>مغلق</source>
        <translation>Closed</translation>
    </message>
    <message>
        <source>معلومات المحطة</source>
        <translation>Station info</translation>
    </message>
    <message>
        <source>المساحة</source>
        <translation>Area</translation>
    </message>
    <message>
        <source>المتاجر</source>
        <translation>Shops</translation>
    </message>
    <message>
        <source>موقف سيارات</source>
        <translation>Parking</translation>
    </message>
    <message>
        <source>الخدمات</source>
        <translation>Services</translation>
    </message>
    <message>
        <source>عرض الكل</source>
        <translation>See all</translation>
    </message>
    <message>
        <source>محل تجاري</source>
        <translation>Retail shop</translation>
    </message>
    <message>
        <source>متجر</source>
        <translation>Shop</translation>
    </message>
    <message>
        <source>120 م²</source>
        <translation>120 m²</translation>
    </message>
    <message>
        <source>80 م²</source>
        <translation>80 m²</translation>
    </message>
    <message>
        <source>مقارنة</source>
        <translation>Compare</translation>
    </message>
    <message>
        <source>حجز زيارة</source>
        <translation>Book a visit</translation>
    </message>
    <message>
        <source>التقييم %1</source>
        <translation>Rating %1</translation>
    </message>
    <message>
        <source>%1 متر مربع</source>
        <translation>%1 square metres</translation>
    </message>
    <message>
        <source>%1 متاح من %2</source>
        <translation>%1 of %2 available</translation>
    </message>
</context>
<context>
    <name>StationRowCard</name>
    <message>
        <source>مفتوح الآن</source>
        <translation>Open now</translation>
    </message>
    <message>
        <source>مغلق</source>
        <translation>Closed</translation>
    </message>
    <message numerus="yes">
        <source>%n وحدة متاحة</source>
        <translation>
            <numerusform>%n unit available</numerusform>
            <numerusform>%n units available</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n موقف</source>
        <translation>
            <numerusform>%n parking space</numerusform>
            <numerusform>%n parking spaces</numerusform>
        </translation>
    </message>
    <message>
        <source>%1، %2</source>
        <translation>%1, %2</translation>
    </message>
</context>
<context>
    <name>StationsTab</name>
    <message>
        <source>المحطات</source>
        <translation>Stations</translation>
    </message>
    <message>
        <source>تعذر تحميل المحطات</source>
        <translation>Couldn&apos;t load the stations</translation>
    </message>
    <message>
        <source>لا توجد محطات بعد</source>
        <translation>No stations yet</translation>
    </message>
    <message>
        <source>بحث</source>
        <translation>Search</translation>
    </message>
    <message>
        <source>مقارنة</source>
        <translation>Compare</translation>
    </message>
</context>
<context>
    <name>StatsTab</name>
    <message>
        <source>تعذر تحميل الإحصائيات</source>
        <translation>Couldn&apos;t load the statistics</translation>
    </message>
    <message>
        <source>المحطات</source>
        <translation>Stations</translation>
    </message>
    <message>
        <source>وحدات متاحة</source>
        <translation>Available units</translation>
    </message>
    <message>
        <source>إجمالي الوحدات</source>
        <translation>Total units</translation>
    </message>
    <message>
        <source>حجوزات معلقة</source>
        <translation>Pending bookings</translation>
    </message>
    <message>
        <source>حجوزات مؤكدة</source>
        <translation>Confirmed bookings</translation>
    </message>
    <message>
        <source>حجوزات اليوم</source>
        <translation>Today&apos;s bookings</translation>
    </message>
    <message>
        <source>أجهزة متصلة</source>
        <translation>Connected devices</translation>
    </message>
    <message>
        <source>إعلانات نشطة</source>
        <translation>Active ads</translation>
    </message>
    <message>
        <source>الإحصائيات</source>
        <translation>Statistics</translation>
    </message>
</context>
<context>
    <name>UnreadCount</name>
    <message numerus="yes">
        <source>%1، %n غير مقروءة</source>
        <translation>
            <numerusform>%1, %n unread</numerusform>
            <numerusform>%1, %n unread</numerusform>
        </translation>
    </message>
</context>
</TS>
