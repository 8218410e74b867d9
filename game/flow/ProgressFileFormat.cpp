/*
 * Turns a progress record into a byte stream in the .NET binary serialisation layout and back
 * again. Writing goes straight through: header, library, class record, then the list as a separate
 * array record, then an end mark. Reading pulls each value through a bounds-checked reader,
 * collects the class and array records as they come, and joins them by object id once the end mark
 * is reached. Any mismatch throws, and the decoder turns that into an error text, so a caller gets
 * a whole record or none.
 */
#include "game/flow/ProgressFileFormat.h"

#include <array>
#include <set>
#include <stdexcept>

namespace {

// Record types.
constexpr unsigned char kSerializedStreamHeader = 0x00;
constexpr unsigned char kClassWithMembersAndTypes = 0x05;
constexpr unsigned char kMemberReference = 0x09;
constexpr unsigned char kObjectNull = 0x0A;
constexpr unsigned char kMessageEnd = 0x0B;
constexpr unsigned char kBinaryLibrary = 0x0C;
constexpr unsigned char kArraySinglePrimitive = 0x0F;
// Member type kinds and primitive types.
constexpr unsigned char kTypePrimitive = 0;
constexpr unsigned char kTypePrimitiveArray = 7;
constexpr unsigned char kPrimitiveInt32 = 8;

// Ids used for writing only; the decoder accepts any positive ids that do not repeat.
constexpr int32_t kRecordId = 1;
constexpr int32_t kLibraryId = 2;
constexpr int32_t kArrayId = 3;

// The index here is also the index into ClassRecord::values, and encode writes the values by hand
// in this same order, so a reordering must change all of them together.
const std::array<const char*, 4> kMemberNames = {"nivelesDesbloqueados", "monedas", "ArmasCompradas",
                                                 "contadorArma"};
// The one member whose value is stored outside the class record, as a reference or a null.
constexpr size_t kListMember = 2;

// Appends to a growing buffer. take() moves the buffer out, so it must be the last call.
class Writer {
public:
    explicit Writer(size_t reserve) { out_.reserve(reserve); }
    void byte(unsigned char b) { out_.push_back(b); }
    // Least significant byte first: 258 becomes 02 01 00 00. Going through unsigned makes -1 come
    // out as four FF bytes.
    void i32(int32_t v) {
        const auto u = static_cast<uint32_t>(v);
        for (int i = 0; i < 4; ++i) out_.push_back(static_cast<unsigned char>(u >> (8 * i)));
    }
    // Length-prefixed string: 7-bit groups, least significant first, high bit = more.
    void string(const std::string& s) {
        // A length of 200 gives C8 01: the low seven bits (48) with the high bit set, then 1. The
        // loop body runs once even for an empty string, which writes a single zero byte.
        auto n = static_cast<uint32_t>(s.size());
        do {
            unsigned char b = n & 0x7F;
            n >>= 7;
            if (n) b |= 0x80;
            out_.push_back(b);
        } while (n);
        out_.insert(out_.end(), s.begin(), s.end());
    }
    std::vector<unsigned char> take() { return std::move(out_); }

private:
    std::vector<unsigned char> out_;
};

// Thrown by Reader::fail and caught in decode; other exceptions pass through decode.
struct Damaged : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// Reads from a byte range; every read checks the bytes left first.
class Reader {
public:
    // Borrows the bytes, so they must outlive the reader. The pointer, the count left and the
    // offset always move together.
    Reader(const unsigned char* p, size_t n) : p_(p), left_(n) {}
    size_t left() const { return left_; }
    size_t offset() const { return offset_; }

    unsigned char byte(const char* what) {
        need(1, what);
        return take();
    }
    int32_t i32(const char* what) {
        need(4, what);
        uint32_t u = 0;
        for (int i = 0; i < 4; ++i) u |= static_cast<uint32_t>(take()) << (8 * i);
        return static_cast<int32_t>(u);
    }
    std::string string(const char* what) {
        uint32_t n = 0;
        for (int i = 0;; ++i) {
            // Five groups of seven bits already cover 32 bits; a sixth would shift by 35, past the
            // width of the integer.
            if (i == 5) fail(std::string("bad length of ") + what);
            const unsigned char b = byte(what);
            n |= static_cast<uint32_t>(b & 0x7F) << (7 * i);
            if (!(b & 0x80)) break;
        }
        if (n > 0x7FFFFFFFu) fail(std::string("bad length of ") + what);
        // Checked before the string is built, so a huge length in a short file neither allocates
        // nor reads past the end.
        need(n, what);
        std::string s(reinterpret_cast<const char*>(p_), n);
        p_ += n;
        left_ -= n;
        offset_ += n;
        return s;
    }
    // The offset is that of the next unread byte, so a rejected value lies just before the
    // reported position.
    [[noreturn]] void fail(const std::string& why) const {
        throw Damaged(why + " at byte " + std::to_string(offset_));
    }
    void need(size_t n, const char* what) const {
        if (n > left_) fail(std::string("file ends inside ").append(what));
    }

private:
    // Does no check of its own: call need() first.
    unsigned char take() {
        --left_;
        ++offset_;
        return *p_++;
    }
    const unsigned char* p_;
    size_t left_;
    size_t offset_ = 0;
};

// What the class record says before its list is resolved. Slot 2 of values stays 0, because the
// list is described by list_null or list_ref instead.
struct ClassRecord {
    int32_t id = 0;
    int32_t values[4] = {0, 0, 0, 0};  // the Int32 members, by member index
    bool list_null = false;
    int32_t list_ref = 0;
};

struct ArrayRecord {
    int32_t id = 0;
    std::vector<int32_t> values;
};

// Libraries, the class record and the array share one set of ids, so none of them may reuse
// another's number.
void claim_id(std::set<int32_t>& ids, int32_t id, Reader& r) {
    if (id <= 0) r.fail("bad object id " + std::to_string(id));
    if (!ids.insert(id).second) r.fail("repeated object id " + std::to_string(id));
}

// Names, type kinds, type details and values come as four separate runs, each in the file's own
// member order. The library must have been read before this record.
ClassRecord read_class(Reader& r, std::set<int32_t>& ids, const std::set<int32_t>& libraries) {
    ClassRecord c;
    c.id = r.i32("class record");
    claim_id(ids, c.id, r);
    if (r.string("class name") != ProgressFileFormat::kClassName) r.fail("unknown class");
    const int32_t count = r.i32("member count");
    if (count != static_cast<int32_t>(kMemberNames.size())) r.fail("unexpected member count");

    // The members in the order the file gives them, by their index in kMemberNames.
    std::array<size_t, 4> order{};
    std::array<bool, 4> seen{};
    // Four names, none unknown and none repeated, means each member appears exactly once. If the
    // file lists monedas first, order[0] is 1 and the first value read later lands in values[1].
    for (size_t& m : order) {
        const std::string name = r.string("member name");
        size_t found = kMemberNames.size();
        for (size_t k = 0; k < kMemberNames.size(); ++k)
            if (name == kMemberNames[k]) found = k;
        if (found == kMemberNames.size()) r.fail("unknown member '" + name + "'");
        if (seen[found]) r.fail("repeated member '" + name + "'");
        seen[found] = true;
        m = found;
    }
    for (const size_t m : order) {
        const unsigned char kind = r.byte("member types");
        const unsigned char expected = m == kListMember ? kTypePrimitiveArray : kTypePrimitive;
        if (kind != expected) r.fail(std::string("unexpected type of member ") + kMemberNames[m]);
    }
    // For the list this byte gives the element type, for the others the type of the value itself,
    // so one test serves all four.
    for (const size_t m : order) {
        if (r.byte("member type information") != kPrimitiveInt32)
            r.fail(std::string("member ") + kMemberNames[m] + " is not Int32");
    }
    const int32_t library = r.i32("library id");
    if (!libraries.count(library)) r.fail("class refers to an unknown library");

    for (const size_t m : order) {
        if (m != kListMember) {
            c.values[m] = r.i32(kMemberNames[m]);
            continue;
        }
        const unsigned char rec = r.byte("list member");
        if (rec == kObjectNull) {
            c.list_null = true;
        } else if (rec == kMemberReference) {
            c.list_ref = r.i32("list reference");
            // claim_id admits positive ids only, so no array could match such a reference.
            if (c.list_ref <= 0) r.fail("bad list reference");
        } else {
            r.fail("unexpected record for the list");
        }
    }
    return c;
}

ArrayRecord read_array(Reader& r, std::set<int32_t>& ids) {
    ArrayRecord a;
    a.id = r.i32("array record");
    claim_id(ids, a.id, r);
    const int32_t n = r.i32("array length");
    if (n < 0 || n > ProgressFileFormat::kMaxListEntries) r.fail("bad array length " + std::to_string(n));
    if (r.byte("array element type") != kPrimitiveInt32) r.fail("array elements are not Int32");
    // Length 3 needs 12 bytes left. Testing this before the resize keeps a false length from
    // allocating memory.
    r.need(static_cast<size_t>(n) * 4, "array");
    a.values.resize(static_cast<size_t>(n));
    for (int32_t& v : a.values) v = r.i32("array");
    return a;
}

}  // namespace

std::string ProgressFileFormat::display_name(const std::string& library) {
    return library + ", Version=0.0.0.0, Culture=neutral, PublicKeyToken=null";
}

std::vector<unsigned char> ProgressFileFormat::encode(const DatosAGuardar& datos,
                                                      const std::string& library) {
    const std::string name = display_name(library);
    // An absent list and an empty one stay distinct: absent writes a null and no array record,
    // empty writes a reference and an array of length 0.
    const size_t list_size = datos.ArmasCompradas ? datos.ArmasCompradas->size() : 0;
    Writer w(230 + name.size() + 4 * list_size);

    w.byte(kSerializedStreamHeader);
    w.i32(kRecordId);  // root object
    w.i32(-1);         // no headers
    w.i32(1);          // major version
    w.i32(0);          // minor version

    w.byte(kBinaryLibrary);
    w.i32(kLibraryId);
    w.string(name);

    w.byte(kClassWithMembersAndTypes);
    w.i32(kRecordId);
    w.string(kClassName);
    w.i32(static_cast<int32_t>(kMemberNames.size()));
    for (const char* m : kMemberNames) w.string(m);
    for (size_t m = 0; m < kMemberNames.size(); ++m)
        w.byte(m == kListMember ? kTypePrimitiveArray : kTypePrimitive);
    for (size_t m = 0; m < kMemberNames.size(); ++m) w.byte(kPrimitiveInt32);
    w.i32(kLibraryId);

    w.i32(datos.nivelesDesbloqueados);
    w.i32(datos.monedas);
    if (datos.ArmasCompradas) {
        // Points forward: the array with this id is written after the class record is complete.
        w.byte(kMemberReference);
        w.i32(kArrayId);
    } else {
        w.byte(kObjectNull);
    }
    w.i32(datos.contadorArma);

    if (datos.ArmasCompradas) {
        w.byte(kArraySinglePrimitive);
        w.i32(kArrayId);
        w.i32(static_cast<int32_t>(list_size));
        w.byte(kPrimitiveInt32);
        for (const int32_t v : *datos.ArmasCompradas) w.i32(v);
    }
    w.byte(kMessageEnd);
    return w.take();
}

// Fills record only after every check has passed; on damage it stays unset and error holds the
// reason.
ProgressFileFormat::Decoded ProgressFileFormat::decode(const unsigned char* bytes, size_t size) {
    Decoded result;
    try {
        Reader r(bytes, size);
        if (r.byte("header") != kSerializedStreamHeader) r.fail("not a serialised stream");
        const int32_t root = r.i32("header");
        r.i32("header");  // header id: there are no headers to refer to
        const int32_t major = r.i32("header");
        const int32_t minor = r.i32("header");
        if (major != 1 || minor != 0) r.fail("unsupported format version");

        std::set<int32_t> ids;
        std::set<int32_t> libraries;
        std::optional<ClassRecord> record;
        std::optional<ArrayRecord> array;
        // Records may come in any order, except that the library must precede the class; an array
        // ahead of the class is accepted because the reference is resolved after the loop.
        for (bool end = false; !end;) {
            switch (r.byte("record type")) {
                case kBinaryLibrary: {
                    const int32_t id = r.i32("library record");
                    claim_id(ids, id, r);
                    libraries.insert(id);
                    r.string("library name");  // any library: the name is not compared
                    break;
                }
                case kClassWithMembersAndTypes:
                    if (record) r.fail("second class record");
                    record = read_class(r, ids, libraries);
                    break;
                case kArraySinglePrimitive:
                    if (array) r.fail("second array record");
                    array = read_array(r, ids);
                    break;
                case kMessageEnd: end = true; break;
                default: r.fail("unknown record");
            }
        }
        if (r.left() != 0) r.fail("bytes after the end record");
        if (!record) r.fail("no DatosAGuardar record");
        if (record->id != root) r.fail("the root object is not a DatosAGuardar");
        // A null list must have no array record, and a reference must match the id of the array
        // that was read.
        if (record->list_null) {
            if (array) r.fail("array record that nothing refers to");
        } else {
            if (!array || array->id != record->list_ref) r.fail("dangling list reference");
        }

        DatosAGuardar d;
        d.nivelesDesbloqueados = record->values[0];
        d.monedas = record->values[1];
        // After the checks above, an array exists exactly when the list was not null, so a null
        // list leaves ArmasCompradas absent.
        if (array) d.ArmasCompradas = std::move(array->values);
        d.contadorArma = record->values[3];
        result.record = std::move(d);
    } catch (const Damaged& e) {
        result.error = e.what();
    }
    return result;
}
