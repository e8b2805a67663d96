#include "totals/syukei1.h"

#include "core/numtext.h"
#include "core/records.h"
#include "core/roomstore.h"
#include "core/texthelpers.h"
#include "platform/drives.h"
#include "platform/waitdisplay.h"

#include <QHash>
#include <QSet>

#include <algorithm>
#include <array>
#include <atomic>
#include <functional>
#include <limits>
#include <thread>
#include <unordered_map>

namespace totals {
namespace {

// Whether a text reads as a whole as a number: blanks around it, an optional sign, digits
// with at most one point (at least one digit) and an optional exponent.
bool wholeNumber(const QString& text)
{
    const QString t = text.trimmed();
    qsizetype i = 0;
    const qsizetype n = t.size();
    auto digit = [&](qsizetype k) { return k < n && t.at(k) >= u'0' && t.at(k) <= u'9'; };
    if (i < n && (t.at(i) == u'+' || t.at(i) == u'-')) ++i;
    int digits = 0;
    while (digit(i)) { ++i; ++digits; }
    if (i < n && t.at(i) == u'.') {
        ++i;
        while (digit(i)) { ++i; ++digits; }
    }
    if (digits == 0) return false;
    if (i < n && (t.at(i) == u'E' || t.at(i) == u'e')) {
        ++i;
        if (i < n && (t.at(i) == u'+' || t.at(i) == u'-')) ++i;
        if (!digit(i)) return false;
        while (digit(i)) ++i;
    }
    return i == n;
}

// The key of an item: work item, item name, description, attribute and unit.
QString itemKey(const QString& kmk, const QString& name, const QString& tekiyo,
                const QString& zokusei, const QString& tani)
{
    const QChar sep(0x1F);
    QString k;
    k.reserve(kmk.size() + name.size() + tekiyo.size() + zokusei.size() + tani.size() + 4);
    k += kmk; k += sep; k += name; k += sep; k += tekiyo; k += sep; k += zokusei; k += sep; k += tani;
    return k;
}

// The key texts of a row as the very texts it holds: their characters and lengths.
struct SharedTexts {
    std::array<const QChar*, 5> data;
    std::array<qsizetype, 5> size;
    bool operator==(const SharedTexts&) const = default;
};

SharedTexts sharedTexts(const Syukei1Row& r)
{
    const QString* texts[] = {&r.KmkMei, &r.SmkMeiSiki, &r.TekiyoAtai, &r.Zokusei, &r.Tani};
    SharedTexts s;
    for (size_t k = 0; k < 5; ++k) {
        s.data[k] = texts[k]->constData();
        s.size[k] = texts[k]->size();
    }
    return s;
}

struct SharedTextsHash {
    size_t operator()(const SharedTexts& s) const
    {
        size_t h = 0;
        for (size_t k = 0; k < 5; ++k)
            h = (h ^ std::hash<const void*>()(s.data[k]) ^ size_t(s.size[k])) * 0x100000001b3ull;
        return h;
    }
};

// One room's sum of one item.
struct RoomEntry {
    qsizetype item = 0;
    int rows = 0;
    double sum = 0;
    bool allTwoDecimals = true;
    QString text;  // the quantity of a single row

    // Adds a row's quantity (as Syukei1_Suryo_Normalize gives it).
    void add(const QString& suryo)
    {
        const core::TaggedValue q = core::TaggedValue::read(suryo);
        if (rows++ == 0) text = suryo;
        sum += q.value;
        allTwoDecimals = allTwoDecimals && q.decimals == 2;
    }
    // The room's quantity of the item: a single row's as it stands, a sum in two decimals when
    // every row had two, else in four.
    QString total() const { return rows == 1 ? text : core::TaggedValue{sum, allTwoDecimals ? 2 : 4}.totalsText(); }
};

// What one distinct item of a part gathers before it becomes a column.
struct Item {
    qsizetype masterLine = -1;  // its first master line, -1 when the master does not know it
    qsizetype firstSeen = 0;    // the order of its first room entry
    const Syukei1Row* first = nullptr;
    std::vector<std::pair<int, QString>> values;  // room, quantity text
};

const QString kGokeiMask[] = {QStringLiteral("#######0.00"), QStringLiteral("#######0.000"),
                              QStringLiteral("#####0.0000")};

}  // namespace

QString Syukei1_Suryo_Normalize(const QString& suryo)
{
    // A text that is a number as a whole can end in no "_": its tag says two decimals or none.
    if (!wholeNumber(suryo)) return suryo;
    return core::TaggedValue::read(suryo).totalsText();
}

QString Syukei1_CellText(const QString& suryo)
{
    const core::TaggedValue v = core::TaggedValue::read(suryo);
    if (v.value == 0) return QString();
    return core::NumText_Mask(v.value, kGokeiMask[v.decimals - 2]);
}

namespace {

// Reads one room into `room`; `previous` is the room this thread read before, if any.
void readRoom(const QString& kojiFolder, int i, SyukeiRoom& room, const SyukeiRoom* previous,
              core::TextPool& pool)
{
    // Rooms tend to hold as many items as the room before: room for them at once.
    if (previous)
        for (int p = 1; p <= core::kPartCount; ++p) room.items[p].reserve(previous->items[p].size());
    core::RoomPlateRec header;
    // A missing folder reads as an empty room; what is there and unread goes to room.unread.
    core::RoomItems_Read(
        kojiFolder, i, header,
        [&room](int p, core::KsanGyoRec& r) {
            room.items[p].push_back(Syukei1Row{std::move(r.KmkMei), std::move(r.SmkMeiSiki),
                                               std::move(r.TekiyoAtai), std::move(r.Zokusei),
                                               std::move(r.Tani), std::move(r.Tanka1), std::move(r.Tanka2),
                                               std::move(r.Tanka3), std::move(r.Konkyo), std::move(r.Suryo)});
        },
        room.unread, &pool);
    room.RM_NM = header.RM_NM;
    room.FLR_NM = header.FLR_NM;
}

}  // namespace

SyukeiRooms Syukei1_Read(const QString& kojiFolder)
{
    SyukeiRooms rooms(kSyukeiRooms + 1);
    // One listing of the project folder tells which rooms have a folder (names compared
    // ignoring case, as paths resolve): a room without one is not looked for, which would
    // search the project folder again for each. Whatever stands under a room's name but a
    // plain file is looked at: a link in a room folder's place is a room that cannot be read,
    // told, not a room that is not there.
    QSet<QString> roomFolders;
    for (const plat::DirEntry& e : plat::listEntries(kojiFolder))
        if (!e.isFile) roomFolders.insert(e.name.toCaseFolded());
    std::vector<int> toRead;
    for (int i = 1; i <= kSyukeiRooms; ++i)
        if (roomFolders.contains(core::roomFolderName(i).toCaseFolded())) toRead.push_back(i);
    // The rooms are read by several threads at once, each taking the next room no thread has
    // taken, into that room's own place. Each thread decodes the texts that repeat from room
    // to room (item names, units, prices) once, through a pool of its own. Only this thread
    // moves the progress bar, by the rooms done.
    std::atomic<size_t> next{0};
    std::atomic<int> done{0};
    const auto readRooms = [&](core::TextPool& pool, const std::function<void()>& roomDone) {
        const SyukeiRoom* previous = nullptr;
        for (size_t k; (k = next.fetch_add(1)) < toRead.size();) {
            SyukeiRoom& room = rooms[size_t(toRead[k])];
            readRoom(kojiFolder, toRead[k], room, previous, pool);
            previous = &room;
            done.fetch_add(1);
            roomDone();
        }
    };
    const int helpers =
        toRead.size() < 8 ? 0 : std::clamp(int(std::thread::hardware_concurrency()) - 1, 0, 3);
    std::vector<core::TextPool> pools(size_t(helpers) + 1);
    std::vector<std::thread> threads;
    for (int h = 1; h <= helpers; ++h)
        threads.emplace_back([&readRooms, &pool = pools[size_t(h)]] { readRooms(pool, [] {}); });
    int shown = 5;
    const int count = std::max<int>(1, int(toRead.size()));
    readRooms(pools[0], [&] {
        const int value = 6 + (done.load() - 1) * 10 / count;
        if (value > shown) plat::Wait().barValue(shown = value);
    });
    for (std::thread& t : threads) t.join();
    return rooms;
}

std::vector<Syukei1LeftOut> Syukei1_LeftOut(const SyukeiRooms& rooms)
{
    std::vector<Syukei1LeftOut> out;
    const int roomCount = std::min<int>(kSyukeiRooms, int(rooms.size()) - 1);
    for (int i = 1; i <= roomCount; ++i) {
        for (int p = 1; p <= core::kPartCount; ++p) {
            const size_t first = out.size();
            std::vector<RoomEntry> sums;  // one per entry of this room and part
            for (const Syukei1Row& r : rooms[size_t(i)].items[size_t(p)]) {
                // What Syukei1_Make takes, it takes whole; this is the rest that matters.
                if (r.SmkMeiSiki.isEmpty() || !r.Tani.isEmpty() || r.Suryo.isEmpty()) continue;
                const QString suryo = Syukei1_Suryo_Normalize(r.Suryo);
                if (core::TaggedValue::read(suryo).value == 0) continue;
                size_t k = first;
                while (k < out.size() &&
                       !(out[k].KmkMei == r.KmkMei && out[k].SmkMeiSiki == r.SmkMeiSiki &&
                         out[k].TekiyoAtai == r.TekiyoAtai && out[k].Zokusei == r.Zokusei))
                    ++k;
                if (k == out.size()) {
                    out.push_back(Syukei1LeftOut{i, p, r.KmkMei, r.SmkMeiSiki, r.TekiyoAtai, r.Zokusei, {}});
                    sums.push_back(RoomEntry{});
                }
                sums[k - first].add(suryo);
            }
            // Rows that cancel each other out leave nothing missing.
            size_t kept = first;
            for (size_t k = first; k < out.size(); ++k) {
                const RoomEntry& e = sums[k - first];
                if (e.sum == 0) continue;
                out[k].Suryo = e.total();
                if (kept != k) out[kept] = std::move(out[k]);
                ++kept;
            }
            out.resize(kept);
        }
    }
    return out;
}

Syukei1Table Syukei1_Make(const SyukeiRooms& rooms, const MergedMasters& masters)
{
    Syukei1Table t;
    const int roomCount = std::min<int>(kSyukeiRooms, int(rooms.size()) - 1);
    for (int i = 1; i <= roomCount; ++i) {
        t.RM_NM[i] = rooms[i].RM_NM;
        t.FLR_NM[i] = rooms[i].FLR_NM;
    }
    for (int p = 1; p <= core::kPartCount; ++p) {
        QHash<QString, qsizetype> itemIndex;
        std::vector<Item> items;
        // The item names the rooms use: most master lines are passed over on their name alone.
        QSet<QString> usedNames;
        // Rows read from files share their texts: a row whose key texts are the very texts of
        // an earlier row is that row's item, found without building or hashing its key.
        std::unordered_map<SharedTexts, qsizetype, SharedTextsHash> itemOfTexts;
        const auto itemOf = [&](const Syukei1Row& r) {
            const SharedTexts shared = sharedTexts(r);
            const auto known = itemOfTexts.find(shared);
            if (known != itemOfTexts.end()) return known->second;
            const QString key = itemKey(r.KmkMei, r.SmkMeiSiki, r.TekiyoAtai, r.Zokusei, r.Tani);
            qsizetype idx = itemIndex.value(key, -1);
            if (idx < 0) {
                idx = qsizetype(items.size());
                itemIndex.insert(key, idx);
                usedNames.insert(r.SmkMeiSiki);
                Item item;
                item.first = &r;
                item.firstSeen = idx;
                items.push_back(std::move(item));
            }
            itemOfTexts.emplace(shared, idx);
            return idx;
        };
        // Room entries: one per room and item, in the order they first occur; an item's
        // entry of the room being summed, found by the item.
        std::vector<RoomEntry> entries;
        std::vector<std::pair<int, size_t>> entryOfItem;  // room, entry
        for (int i = 1; i <= roomCount; ++i) {
            entries.clear();
            for (const Syukei1Row& r : rooms[i].items[p]) {
                if (r.SmkMeiSiki.isEmpty() || r.Tani.isEmpty() || r.Suryo.isEmpty()) continue;
                const QString suryo = Syukei1_Suryo_Normalize(r.Suryo);
                t.HeyaUmu[i][p] = true;
                const qsizetype idx = itemOf(r);
                if (entryOfItem.size() < items.size()) entryOfItem.resize(items.size(), {0, 0});
                auto& [room, at] = entryOfItem[size_t(idx)];
                if (room != i) {
                    room = i;
                    at = entries.size();
                    entries.emplace_back().item = idx;
                }
                entries[at].add(suryo);
            }
            for (const RoomEntry& e : entries) items[size_t(e.item)].values.emplace_back(i, e.total());
        }
        // The first master line of each item that a room uses.
        const std::vector<MasterDMYRec>& master = masters[p];
        for (size_t m = 0; m < master.size(); ++m) {
            const MasterDMYRec& l = master[m];
            if (l.KmkMei.isEmpty() || l.SM_Nm.isEmpty() || l.TN_I.isEmpty() || l.BuiNo != p) continue;
            if (!usedNames.contains(l.SM_Nm)) continue;
            auto it = itemIndex.constFind(itemKey(l.KmkMei, l.SM_Nm, l.TK_Yo, l.ZK_sei, l.TN_I));
            if (it == itemIndex.constEnd()) continue;
            Item& item = items[size_t(*it)];
            if (item.masterLine < 0) item.masterLine = qsizetype(m);
        }
        // Master items in master order, then the others as they first occurred.
        std::vector<size_t> order(items.size());
        for (size_t k = 0; k < order.size(); ++k) order[k] = k;
        auto rank = [&](size_t k) {
            const Item& it = items[k];
            return it.masterLine >= 0 ? it.masterLine
                                      : qsizetype(master.size()) + it.firstSeen;
        };
        std::sort(order.begin(), order.end(), [&](size_t a, size_t b) { return rank(a) < rank(b); });

        std::vector<Syukei1Column>& cols = t.cols[p];
        cols.reserve(order.size());
        for (size_t k : order) {
            Item& item = items[k];
            Syukei1Column c;
            const Syukei1Row& r = *item.first;
            c.KmkName = r.KmkMei;
            c.SmkName = r.SmkMeiSiki;
            c.Tekiyo = r.TekiyoAtai;
            c.Biko = r.Zokusei;
            c.Tani = r.Tani;
            if (item.masterLine >= 0) {
                const MasterDMYRec& l = master[size_t(item.masterLine)];
                c.Code = l.CD_Nb;
                c.Tanka1 = l.TN_ka1;
                c.Tanka2 = l.TN_ka2;
                c.Tanka3 = l.TN_ka3;
                c.Konkyo = l.KN_ky;
            } else {
                c.Tanka1 = r.Tanka1;
                c.Tanka2 = r.Tanka2;
                c.Tanka3 = r.Tanka3;
                c.Konkyo = r.Konkyo;
            }
            // A text that a data file cannot give back (what a byte a damaged file cannot
            // decode reads as, a double quote) would make every save of the second-order table
            // fail: it shows as it will be stored, and the rooms it comes from are named.
            bool unstorable = false;
            for (QString* f : {&c.KmkName, &c.SmkName, &c.Tekiyo, &c.Biko, &c.Tani, &c.Code, &c.Tanka1,
                               &c.Tanka2, &c.Tanka3, &c.Konkyo}) {
                if (core::textStorable(*f)) continue;
                *f = core::storableText(*f);
                unstorable = true;
            }
            if (unstorable)
                for (const auto& v : item.values) t.unstorable.emplace_back(v.first, p);
            c.Suryo.resize(kSyukeiRooms + 1);
            // The total: in double, with the most decimals any of its non-zero values has.
            double sum = 0;
            int decimals = 0;
            for (auto& [room, text] : item.values) {
                const core::TaggedValue v = core::TaggedValue::read(text);
                if (v.value != 0) {
                    sum += v.value;
                    decimals = std::max(decimals, v.decimals);
                }
                c.Suryo[size_t(room)] = std::move(text);
            }
            if (decimals > 0) c.Gokei = core::NumText_Mask(sum, kGokeiMask[decimals - 2]);
            cols.push_back(std::move(c));
        }
        t.MaxCol = std::max(t.MaxCol, int(cols.size()));
    }
    std::sort(t.unstorable.begin(), t.unstorable.end());
    t.unstorable.erase(std::unique(t.unstorable.begin(), t.unstorable.end()), t.unstorable.end());
    for (int i = roomCount; i >= 1 && t.MaxRoom == 0; --i)
        for (int p = 1; p <= core::kPartCount; ++p)
            if (t.HeyaUmu[i][p]) t.MaxRoom = i;
    return t;
}

}  // namespace totals
