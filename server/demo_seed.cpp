/*
 * Fills a database with a demo catalogue, accounts, banners and bookings, and draws the pictures
 * its rows point to. Small static tables are cycled by index with different moduli, so the units
 * vary in a repeatable way. seedDemoData gathers picture jobs while inserting rows and hands them
 * to drawAll, then adds users and their bookings; password hashes are computed on other threads
 * meanwhile. The rows and the marker that prevents a second run share one write transaction, so an
 * exception undoes the rows, though not files already written.
 */
#include "demo_seed.h"

#include "api.h"
#include "clock.h"
#include "crypto.h"
#include "png_writer.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <array>
#include <cmath>
#include <filesystem>
#include <future>
#include <mutex>
#include <stdexcept>
#include <thread>

namespace zs {

namespace fs = std::filesystem;

namespace {

// The pointers refer to string literals, so they stay valid without an owner. A station's id is
// not stored here: it is the position in the list, counted from 1.
struct StationSeed {
    const char* name;
    const char* nameEn;
    const char* city;
    const char* governorate;
    const char* address;
    double lat, lng;
    double rating;
    int reviews;
    bool open;
    const char* openTime;  // nullptr: hours not published
    const char* closeTime;
    int parking;
    double area;
    std::vector<const char*> services;
    bool picture;
    const char* description;
};

// Order matters, because ids, picture names and the spread of units follow from position, and a
// banner names station 1. Some entries leave gaps on purpose for the client to cope with: the
// third has no hours, the fifth no services or picture, the sixth no description and the seventh
// no governorate.
const std::vector<StationSeed>& stations() {
    static const std::vector<StationSeed> list = {
        {"محطة زارفل التجمع الخامس",
         "Zarvel Fifth Settlement",
         "القاهرة الجديدة",
         "القاهرة",
         "شارع التسعين الجنوبي، التجمع الخامس",
         30.0074,
         31.4913,
         4.5,
         128,
         true,
         "06:00",
         "23:00",
         40,
         4200,
         {"مكيف", "موقف", "مسجد", "غسيل سيارات", "صراف آلي"},
         true,
         "محطة حديثة على شارع التسعين تضم وحدات تجارية متنوعة وخدمات متكاملة للسيارات."},
        {"محطة زارفل الشيخ زايد",
         "Zarvel Sheikh Zayed",
         "الشيخ زايد",
         "الجيزة",
         "محور 26 يوليو، الشيخ زايد",
         30.0444,
         30.9760,
         4,
         86,
         true,
         "00:00",
         "23:59",
         55,
         5100,
         {"موقف", "كافيه", "تغيير زيوت"},
         true,
         "تعمل على مدار الساعة عند مدخل الشيخ زايد من محور 26 يوليو."},
        {"محطة زارفل سموحة",
         "Zarvel Smouha",
         "سموحة",
         "الإسكندرية",
         "طريق فوزي معاذ، سموحة",
         31.2156,
         29.9553,
         3.75,
         54,
         true,
         nullptr,
         nullptr,
         18,
         2300,
         {"مكيف", "موقف"},
         true,
         "محطة داخل الحي السكني بسموحة قريبة من نادي سموحة."},
        {"محطة زارفل المنصورة",
         "Zarvel Mansoura",
         "المنصورة",
         "الدقهلية",
         "شارع الجمهورية، المنصورة",
         31.0409,
         31.3785,
         4.25,
         41,
         false,
         "07:00",
         "22:00",
         22,
         1800,
         {"موقف", "صراف آلي"},
         true,
         "على الطريق الرئيسي بوسط المنصورة."},
        {"محطة زارفل العين السخنة",
         "Zarvel Ain Sokhna",
         "السويس",
         "السويس",
         "طريق العين السخنة - الزعفرانة",
         29.6000,
         32.3167,
         0,
         0,
         true,
         "08:00",
         "20:00",
         60,
         7500,
         {},
         false,
         "محطة جديدة على طريق الساحل تستقبل المستأجرين حالياً."},
        {"محطة زارفل أسيوط",
         "Zarvel Assiut",
         "أسيوط",
         "أسيوط",
         "الطريق الزراعي الغربي، أسيوط",
         27.1809,
         31.1837,
         3.5,
         19,
         true,
         "06:30",
         "22:30",
         15,
         1500,
         {"مسجد", "موقف"},
         true,
         ""},
        {"محطة زارفل الطريق الصحراوي",
         "Zarvel Desert Road",
         "الطريق الصحراوي",
         "",
         "الكيلو 95 طريق القاهرة الإسكندرية الصحراوي",
         30.4165,
         30.5420,
         4.8,
         203,
         true,
         "05:00",
         "23:30",
         80,
         9800,
         {"مكيف", "موقف", "مطعم", "استراحة"},
         true,
         "استراحة كبيرة في منتصف الطريق الصحراوي."},
    };
    return list;
}

struct KindSeed {
    const char* type;
    const char* title;
    std::vector<const char*> features;
};

// Unit i takes entry i % 10, so with 42 units the first two kinds occur five times and the others
// four. The title also becomes the start of the unit's title and description.
const std::vector<KindSeed>& kinds() {
    static const std::vector<KindSeed> list = {
        {"shop", "محل تجاري", {"واجهة زجاجية", "قريب من المدخل", "كهرباء ثلاثية"}},
        {"restaurant", "مطعم", {"مطبخ مجهز", "شفاط", "جلسات خارجية"}},
        {"cafe", "كافيه", {"جلسات خارجية", "واي فاي", "تكييف مركزي"}},
        {"pharmacy", "صيدلية", {"ثلاجة أدوية", "رفوف جاهزة"}},
        {"market", "سوبر ماركت", {"مخزن ملحق", "ثلاجات عرض", "موقف تحميل"}},
        {"warehouse", "مخزن", {"باب شحن", "ارتفاع 6 أمتار", "حراسة"}},
        {"showroom", "صالة عرض", {"واجهة كبيرة", "إضاءة عرض"}},
        {"office", "مكتب إداري", {"تكييف", "إنترنت", "دورة مياه خاصة"}},
        {"kiosk", "كشك", {"قريب من المضخات"}},
        {"service", "مركز خدمة سيارات", {"رافعة", "مدخل مستقل"}},
    };
    return list;
}

// Prices covering every compact-price form: on request, plain, K, fractional
// K, M and whole M, monthly and yearly.
struct PriceSeed {
    double price;
    const char* unit;
};
constexpr std::array<PriceSeed, 14> kPrices = {{{0, "EGP/month"},
                                                {950, "EGP/month"},
                                                {1500, "EGP/month"},
                                                {12000, "EGP/month"},
                                                {2500000, "EGP/year"},
                                                {3000000, "EGP/year"},
                                                {999.6, "EGP/month"},
                                                {25000, "EGP/month"},
                                                {1000, "EGP/month"},
                                                {45500, "EGP/month"},
                                                {180000, "EGP/year"},
                                                {8000, "EGP/month"},
                                                {1250000, "EGP/year"},
                                                {18000, "EGP/month"}}};

// As long as kPrices and indexed the same way, so a price keeps its status: entry 2 pairs 1500 a
// month with "reserved". Changing one length breaks that pairing.
constexpr std::array<const char*, 14> kStatuses = {
    "available", "available",   "reserved",  "available", "rented",    "available", "maintenance",
    "available", "coming_soon", "available", "reserved",  "available", "rented",    "available"};
constexpr std::array<const char*, 5> kFloors = {"الأرضي", "الأول", "الثاني", "1", "الميزانين"};
// With seven stations and fourteen price and status pairs, 42 gives six units per station and
// three per pair. Bookings and a banner refer to units by id, so a lower count must still cover
// those ids.
constexpr int kUnitCount = 42;
// Compared with the id, not the loop index: it is the unit made at i = 16, in station 3.
constexpr int kBlockedUnit = 17;

struct Rgb {
    double r, g, b;
};

// t = 0 gives a and t = 1 gives b. Values outside that range would overshoot both colours, so
// callers keep t within it.
Rgb mix(Rgb a, Rgb b, double t) {
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t};
}

// A navy-to-gold picture with one simple shape, different for every seed.
void drawPicture(const std::string& path, unsigned seed) {
    constexpr int W = 640, H = 400;
    const Rgb navy{11, 20, 38}, navyLight{28, 45, 80}, gold{212, 175, 55}, goldLight{240, 214, 130};
    // One of seven gradient directions, from 0 to 2.7 radians.
    const double angle = (seed % 7) * 0.45;
    const double dx = std::cos(angle), dy = std::sin(angle);
    // The remainders keep the centre within 120 to 519 across and 90 to 309 down, and the radius
    // within 50 to 119. Seed 12 gives centre (484, 286), radius 72 and shape 0.
    const double cx = 120 + (seed * 97) % 400, cy = 90 + (seed * 53) % 220,
                 radius = 50 + (seed * 31) % 70;
    const int shape = static_cast<int>(seed % 3);
    std::vector<std::uint8_t> rgb(static_cast<size_t>(W) * H * 3);
    for (int y = 0; y < H; ++y) {
        for (int x = 0; x < W; ++x) {
            // Projects the pixel on the gradient direction, with 0.5 at the centre of the picture.
            // At angle 0 the left edge gives -320 / 420 + 0.5, about -0.26, so clamping leaves a
            // band of plain navy there.
            double t = ((x - W / 2.0) * dx + (y - H / 2.0) * dy) / 420.0 + 0.5;
            t = std::clamp(t, 0.0, 1.0);
            Rgb c = mix(navy, navyLight, t);
            // Shape 0 is a disc and shape 1 a box. Shape 2 makes diagonal stripes: x + y is cut
            // into bands 40 wide, and one band in five counts as inside.
            bool inside = false;
            if (shape == 0)
                inside = (x - cx) * (x - cx) + (y - cy) * (y - cy) < radius * radius;
            else if (shape == 1)
                inside = std::abs(x - cx) < radius * 1.4 && std::abs(y - cy) < radius * 0.8;
            else
                inside = ((x + y + static_cast<int>(seed) * 13) / 40) % 5 == 0;
            if (inside) c = mix(gold, goldLight, static_cast<double>(y) / H);
            // Rows run from the top without padding, three bytes to a pixel, which fills the 640 *
            // 400 * 3 = 768000 bytes exactly.
            const size_t i = (static_cast<size_t>(y) * W + x) * 3;
            rgb[i] = static_cast<std::uint8_t>(c.r);
            rgb[i + 1] = static_cast<std::uint8_t>(c.g);
            rgb[i + 2] = static_cast<std::uint8_t>(c.b);
        }
    }
    // Thrown rather than returned, so that a missing picture stops the seeding before it commits.
    if (!writePng(path, W, H, rgb)) throw std::runtime_error("cannot write " + path);
}

struct PictureJob {
    std::string path;
    unsigned seed;
};

void drawAll(const std::vector<PictureJob>& jobs) {
    // hardware_concurrency may return 0 when the count is unknown, so at least one thread is
    // started, and at most four.
    const unsigned n = std::max(1u, std::min(4u, std::thread::hardware_concurrency()));
    std::vector<std::thread> threads;
    std::exception_ptr failure;
    std::mutex m;
    for (unsigned t = 0; t < n; ++t) {
        threads.emplace_back([&, t] {
            // Striding by n splits the jobs without a shared counter. With four threads and ten
            // jobs, thread 1 draws jobs 1, 5 and 9. No two threads take the same job, so jobs
            // needs no lock.
            for (size_t i = t; i < jobs.size(); i += n) {
                try {
                    drawPicture(jobs[i].path, jobs[i].seed);
                } catch (...) {
                    // An exception that leaves a thread function ends the process, so it is kept
                    // for the caller. A later failure replaces an earlier one, and the remaining
                    // jobs still run.
                    std::lock_guard lock(m);
                    failure = std::current_exception();
                }
            }
        });
    }
    for (auto& th : threads) th.join();
    // All threads are joined by now, so failure can be read without the mutex.
    if (failure) std::rethrow_exception(failure);
}

std::string jsonList(const std::vector<const char*>& items) {
    // Starting from an explicit array makes an empty list come out as [] instead of null, the same
    // form as the column's default.
    nlohmann::json a = nlohmann::json::array();
    for (const char* s : items) a.push_back(s);
    return a.dump();
}

bool alreadySeeded(Connection& c) {
    // Adding the two counts means that either the marker or a single existing user stops the
    // seeding, so demo rows are not mixed into a database that already has accounts.
    auto q = c.prepare(
        "SELECT (SELECT COUNT(*) FROM meta WHERE key = 'demo_seeded') + (SELECT COUNT(*) FROM "
        "users)");
    q.step();
    return q.integer(0) > 0;
}

}  // namespace

void seedDemoData(Database& db, const Settings& settings) {
    // Declared before tx, so on the way out the transaction ends before the connection goes back
    // to the pool.
    auto lease = db.acquire();
    Connection& c = **lease;
    if (alreadySeeded(c)) return;

    const fs::path media = fs::path(settings.dataDir) / "media";
    // Existing directories are accepted, so a run that follows a failed one gets past this point.
    for (const char* sub : {"stations", "units", "banners"}) fs::create_directories(media / sub);
    std::vector<PictureJob> pictures;

    // Password hashing is slow by design: run it beside the rest of the seeding.
    std::vector<std::pair<const DemoAccount*, std::future<std::string>>> hashing;
    // The tasks refer to the accounts inside settings and do not copy them. If an exception leaves
    // this function, the destructors of these futures wait for the tasks, so the references stay
    // valid. Two hashes run at a time, and the other tasks wait for a slot.
    for (const auto& a : settings.demoAccounts)
        hashing.emplace_back(
            &a, std::async(std::launch::async, [&a] { return crypto::hashPassword(a.password); }));
    // A second visitor whose password nobody knows, so staff see more than one name.
    auto extraHashing =
        std::async(std::launch::async, [] { return crypto::hashPassword(crypto::newToken()); });

    // Held until the commit, pictures and hashes included, so other writers on this database wait
    // that long.
    Transaction tx(c, Transaction::Kind::Write);
    const std::string now = clock::nowIso();

    int sid = 0;
    for (const auto& s : stations()) {
        ++sid;
        std::optional<std::string> image;
        if (s.picture) {
            // The row keeps a path relative to the data directory, while the job gets the place to
            // write to. Without a picture, image stays empty and is stored as NULL. Seeds from
            // 1001 up stay clear of those of units (11 to 422) and banners (501 to 506).
            image = "media/stations/" + std::to_string(sid) + ".png";
            pictures.push_back(
                {(media / "stations" / (std::to_string(sid) + ".png")).string(), 1000u + sid});
        }
        // The statement is a temporary that is finalized at the end of this chain. Stations go in
        // before units because foreign keys are checked.
        c.prepare(
             "INSERT INTO stations (id, name, name_en, description, latitude, longitude, address, "
             "city, governorate, "
             "rating, review_count, is_open, open_time, close_time, parking_spaces, area, "
             "services, image_path, "
             "created_at, updated_at) VALUES (?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?)")
            .bind(1, sid)
            .bind(2, s.name)
            .bind(3, s.nameEn)
            .bind(4, s.description)
            .bind(5, s.lat)
            .bind(6, s.lng)
            .bind(7, s.address)
            .bind(8, s.city)
            .bind(9, s.governorate)
            .bind(10, s.rating)
            .bind(11, s.reviews)
            .bind(12, s.open ? 1 : 0)
            .bind(13, s.openTime ? std::optional<std::string>(s.openTime) : std::nullopt)
            .bind(14, s.closeTime ? std::optional<std::string>(s.closeTime) : std::nullopt)
            .bind(15, s.parking)
            .bind(16, s.area)
            .bind(17, jsonList(s.services))
            .bind(18, image)
            .bind(19, now)
            .bind(20, now)
            .run();
    }

    const int stationCount = static_cast<int>(stations().size());
    // Traced for i = 7: unit 8 is an office in station 1 at 25000 a month, available, with area 20
    // + 259 = 279, no floor, three pictures, and not featured.
    for (int i = 0; i < kUnitCount; ++i) {
        const int id = i + 1;
        const KindSeed& kind = kinds()[static_cast<size_t>(i) % kinds().size()];
        const int station = i % stationCount + 1;
        const StationSeed& st = stations()[static_cast<size_t>(station - 1)];
        const PriceSeed price = kPrices[static_cast<size_t>(i) % kPrices.size()];
        const char* status = kStatuses[static_cast<size_t>(i) % kStatuses.size()];
        // One unit in six has no area and, below, one in four no floor, so readers meet NULL in
        // both columns. Other areas fall between 20 and 419.
        const std::optional<double> area =
            i % 6 == 5 ? std::nullopt : std::optional<double>(20 + (i * 37) % 400);
        const std::optional<std::string> floor =
            i % 4 == 3
                ? std::nullopt
                : std::optional<std::string>(kFloors[static_cast<size_t>(i) % kFloors.size()]);
        const std::string title =
            std::string(kind.title) + " " + std::to_string(100 + id) + " - " + st.city;
        const std::string description = std::string(kind.title) + " داخل " + st.name +
                                        "، على مقربة من مضخات الوقود ويطل على الطريق الرئيسي.";
        c.prepare(
             "INSERT INTO units (id, station_id, title, type, status, price, price_unit, area, "
             "floor, description, "
             "features, parking_spaces, is_featured, blocked, created_at, updated_at) "
             "VALUES (?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?)")
            .bind(1, id)
            .bind(2, station)
            .bind(3, title)
            .bind(4, kind.type)
            .bind(5, status)
            .bind(6, price.price)
            .bind(7, price.unit)
            .bind(8, area)
            .bind(9, floor)
            .bind(10, description)
            .bind(11, jsonList(kind.features))
            .bind(12, i % 5)
            .bind(13, i % 5 == 0 ? 1 : 0)
            .bind(14, id == kBlockedUnit ? 1 : 0)
            .bind(15, now)
            .bind(16, now)
            .run();
        // Gives one to five pictures. k numbers them from 1 and serves as the file suffix and the
        // sort order.
        const int count = 1 + i % 5;
        for (int k = 1; k <= count; ++k) {
            const std::string name = std::to_string(id) + "-" + std::to_string(k) + ".png";
            c.prepare("INSERT INTO unit_images (unit_id, path, sort_order) VALUES (?, ?, ?)")
                .bind(1, id)
                .bind(2, "media/units/" + name)
                .bind(3, k)
                .run();
            // k stays below 10, so id * 10 + k differs for every picture: unit 4, picture 3 has
            // seed 43.
            pictures.push_back(
                {(media / "units" / name).string(), static_cast<unsigned>(id * 10 + k)});
        }
    }

    struct BannerSeed {
        const char *title, *subtitle, *target, *value;
        bool picture, active;
    };
    const BannerSeed banners[] = {
        {"افتتاح محطة التجمع الخامس", "وحدات تجارية جديدة بأسعار افتتاحية", "station", "1", true,
         true},
        {"وحدة مميزة على طريق الصحراوي", "مساحة واسعة وموقع استراتيجي", "property", "7", true,
         true},
        {"زارفل تتوسع في الصعيد", "", "news", "1", true, true},
        {"تعرّف على عروض الشركاء", "اضغط لزيارة موقع العروض", "url", "example.com/zarvel-offers",
         true, true},
        {"أعلن عن نشاطك هنا", "تواصل مع فريق المبيعات", "none", "", false, true},
        {"عرض رمضان المنتهي", "", "none", "", true, false},
    };
    // Banner ids are left to SQLite. This counter names the file and sets the picture's seed and
    // the zero-based sort order.
    int bid = 0;
    for (const auto& b : banners) {
        ++bid;
        // Left empty, not NULL, for a banner without a picture, because image_url is NOT NULL.
        std::string image;
        if (b.picture) {
            image = "media/banners/" + std::to_string(bid) + ".png";
            pictures.push_back(
                {(media / "banners" / (std::to_string(bid) + ".png")).string(), 500u + bid});
        }
        c.prepare(
             "INSERT INTO banners (title, subtitle, image_url, target_type, target_value, "
             "sort_order, active, "
             "created_at) VALUES (?,?,?,?,?,?,?,?)")
            .bind(1, b.title)
            .bind(2, b.subtitle)
            .bind(3, image)
            .bind(4, b.target)
            .bind(5, b.value)
            .bind(6, bid - 1)
            .bind(7, b.active ? 1 : 0)
            .bind(8, now)
            .run();
    }

    // Runs before the commit, so a picture that cannot be written throws and the rows are rolled
    // back. Committed rows therefore have their files.
    drawAll(pictures);

    std::int64_t visitorId = 0;
    for (auto& [account, pending] : hashing) {
        // Waits for the hash and rethrows what hashPassword threw. Users are inserted in the order
        // of demoAccounts, whichever hash is ready first.
        const std::string hash = pending.get();
        c.prepare(
             "INSERT INTO users (name, email, phone, password_hash, role, governorate, city, "
             "created_at, updated_at) "
             "VALUES (?,?,?,?,?,?,?,?,?)")
            .bind(1, account->name)
            .bind(2, account->email)
            .bind(3, account->role == "user" ? std::optional<std::string>("01001234567")
                                             : std::nullopt)
            .bind(4, hash)
            .bind(5, account->role)
            .bind(6, "القاهرة")
            .bind(7, "مدينة نصر")
            .bind(8, now)
            .bind(9, now)
            .run();
        // The first account with the role "user" owns the visitor's bookings. With no such account
        // the id stays 0, which matches no user, and the foreign key check rejects the bookings,
        // so demoAccounts has to contain one.
        if (account->role == "user" && visitorId == 0) visitorId = c.lastInsertId();
    }
    c.prepare(
         "INSERT INTO users (name, email, phone, password_hash, role, created_at, updated_at) "
         "VALUES ('سارة عبد الله', 'sara@zarvel.test', '01112223344', ?, 'user', ?, ?)")
        .bind(1, extraHashing.get())
        .bind(2, now)
        .bind(3, now)
        .run();
    const std::int64_t saraId = c.lastInsertId();

    struct BookingSeed {
        // True books for the first demo user, false for the extra visitor added above.
        bool visitor;
        int unit;
        int daysAhead;
        const char* time;
        const char* status;
        const char* notes;
    };
    const BookingSeed bookings[] = {
        {true, 1, 2, "10:00", "pending", "أرغب في معرفة تفاصيل العقد"},
        {true, 4, 0, "13:30", "pending", nullptr},
        {true, 3, 1, "11:00", "confirmed", nullptr},
        {true, 6, 0, "17:15", "confirmed", "سأحضر مع شريكي"},
        {true, 8, -3, "09:00", "completed", nullptr},
        {true, 10, 5, "12:00", "cancelled", nullptr},
        {false, 2, 3, "15:00", "pending", nullptr},
        {false, 12, 0, "10:30", "confirmed", nullptr},
        {false, 14, -1, "16:00", "completed", nullptr},
        {false, 22, 7, "19:45", "cancelled", "تغيير في الخطة"},
    };
    // Visits are placed relative to the day of seeding, so the list has past, current and coming
    // ones whenever it is made. daysAhead -3 on 2 March of a common year gives 27 February.
    const clock::Date today = clock::today();
    for (const auto& b : bookings) {
        c.prepare(
             "INSERT INTO bookings (user_id, unit_id, visit_date, visit_time, notes, status, "
             "created_at, updated_at) "
             "VALUES (?,?,?,?,?,?,?,?)")
            .bind(1, b.visitor ? visitorId : saraId)
            .bind(2, b.unit)
            .bind(3, clock::formatDate(clock::addDays(today, b.daysAhead)))
            .bind(4, b.time)
            .bind(5, b.notes ? std::optional<std::string>(b.notes) : std::nullopt)
            .bind(6, b.status)
            .bind(7, now)
            .bind(8, now)
            .run();
        // Read straight after the insert, before another insert on this connection replaces it.
        const std::int64_t id = c.lastInsertId();
        char ref[32];
        std::snprintf(ref, sizeof ref, "ZR-%06lld", static_cast<long long>(id));
        // The reference contains the row's id, which is known just after the insert, so it is
        // filled in by a second statement; the column allows NULL until then. Id 7 gives
        // ZR-000007.
        c.prepare("UPDATE bookings SET reference = ? WHERE id = ?").bind(1, ref).bind(2, id).run();
        const std::string status = b.status;
        if (status == "completed" || status == "cancelled" || status == "confirmed") {
            // A completed booking gets its confirmation recorded first, so its history has both
            // steps in order. Pending bookings get no entry.
            if (status == "completed") recordBookingUpdate(c, id, "confirmed");
            recordBookingUpdate(c, id, status);
        }
    }

    // Part of the same transaction as the data, so the marker exists exactly when the demo rows
    // were committed.
    c.prepare("INSERT INTO meta (key, value) VALUES ('demo_seeded', ?)").bind(1, now).run();
    tx.commit();
}

}  // namespace zs
