/*
 * Checks that ProgressFileFormat turns a DatosAGuardar record into an exact byte sequence and
 * reads it back, refusing damaged input. Expected files are assembled field by field with Hand and
 * the helpers header, library, class_head and array, so a mistake shared by encode and decode
 * cannot hide behind a round trip. The helpers agree on object ids: the class record is 1 and the
 * root, its library is 2, the list array is 3. Later tests break that one example in chosen
 * places, cut it at every length and flip each of its bits.
 */
#include "game/flow/ProgressFileFormat.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using Bytes = std::vector<unsigned char>;

// Builds record bytes by hand, independently of the encoder.
struct Hand {
    Bytes b;
    // Keeps only the low eight bits of v. Returning *this lets a file be written as one chain on a
    // temporary Hand, and the closing .b copies the bytes out before that temporary is gone.
    Hand& u8(unsigned v) {
        b.push_back(static_cast<unsigned char>(v));
        return *this;
    }
    Hand& i32(int32_t v) {
        // The unsigned copy makes the shifts well defined for negative values. The low byte goes
        // first: 1500 becomes DC 05 00 00 and -1 becomes four FF bytes.
        const auto u = static_cast<uint32_t>(v);
        for (int i = 0; i < 4; ++i) b.push_back(static_cast<unsigned char>(u >> (8 * i)));
        return *this;
    }
    // Only for strings of up to 127 bytes: one length byte.
    Hand& str(const std::string& s) {
        // The count is in bytes, not characters. From 128 up the top bit of this byte would mean
        // that another length byte follows, so longer names need different code;
        // LongDisplayNameUsesTwoLengthBytes checks those by index instead.
        u8(static_cast<unsigned>(s.size()));
        b.insert(b.end(), s.begin(), s.end());
        return *this;
    }
    Hand& raw(const Bytes& more) {
        b.insert(b.end(), more.begin(), more.end());
        return *this;
    }
};

// 55 characters long. Only its size matters here: it is subtracted from 127 to choose the longest
// library name whose display name still fits one length byte.
const std::string kSuffix = ", Version=0.0.0.0, Culture=neutral, PublicKeyToken=null";

// The files below are written by hand, a record or a field per call: clang-format keeps off.
// clang-format off
Bytes header() { return Hand{}.u8(0x00).i32(1).i32(-1).i32(1).i32(0).b; }
// The default id has to match the library_id default of class_head. Cases that pass another id on
// one side only, or the same one as the class, use this to break the link. The display name must
// stay within the limit of str.
Bytes library(const std::string& display, int32_t id = 2) { return Hand{}.u8(0x0C).i32(id).str(display).b; }

// The class record up to the member values, members in the file's order.
Bytes class_head(int32_t id = 1, const std::string& name = "DatosAGuardar", int32_t library_id = 2) {
    // Field order: kind, object id, class name, member count, the four names, one type code per
    // member (7 marks the list, 0 the plain numbers), a second code per member for the element
    // type, then the library id. With the default name this is 92 bytes, which is where the member
    // values begin.
    return Hand{}
        .u8(0x05).i32(id).str(name).i32(4)
        .str("nivelesDesbloqueados").str("monedas").str("ArmasCompradas").str("contadorArma")
        .u8(0).u8(0).u8(7).u8(0)
        .u8(8).u8(8).u8(8).u8(8)
        .i32(library_id)
        .b;
}

// The length field comes from v itself, so it cannot disagree with the entries. Cases that need a
// false length write the array record by hand.
Bytes array(int32_t id, const std::vector<int32_t>& v) {
    Hand h;
    h.u8(0x0F).i32(id).i32(static_cast<int32_t>(v.size())).u8(0x08);
    for (const int32_t x : v) h.i32(x);
    return h.b;
}

std::vector<int32_t> list21(std::vector<int32_t> front) {
    // Pads with zeros up to 21 entries and would cut off a longer list.
    front.resize(21, 0);
    return front;
}

// The whole example file: 2 levels, 1500 coins, [3, 7, 0...], counter 2.
Bytes example_file(const std::string& display) {
    // The list is not stored among the member values: 0x09 followed by 3 only refers to object 3,
    // and the array record with that id comes after the last member value.
    return Hand{}
        .raw(header())
        .raw(library(display))
        .raw(class_head())
        .i32(2).i32(1500).u8(0x09).i32(3).i32(2)
        .raw(array(3, list21({3, 7})))
        .u8(0x0B)
        .b;
}

DatosAGuardar example_record() { return DatosAGuardar(2, 1500, list21({3, 7}), 2); }

TEST(ProgressFileFormat, WritesTheExampleByteForByte) {
    const std::string display = ProgressFileFormat::display_name(ProgressFileFormat::kLibraryName);
    const Bytes expected = example_file(display);
    const Bytes written = ProgressFileFormat::encode(example_record());
    EXPECT_EQ(written, expected);
    // 227 is everything but the name: 17 header bytes, 6 for the library's kind, id and length
    // byte, and 204 from the class record to the end.
    EXPECT_EQ(written.size(), 227 + display.size());

    // The class record onwards, as the example lists it: values from offset 92 of the record.
    const size_t class_start = 17 + 1 + 4 + 1 + display.size();
    const Bytes tail(written.begin() + static_cast<long>(class_start), written.end());
    // 204 is 92 for the class head, 17 for the member values, 10 for the array head, 84 for 21
    // entries of four bytes, and 1 for the end record. It is an ASSERT because the slices below
    // need these bytes to exist.
    ASSERT_EQ(tail.size(), 204u);
    // Levels 2, coins 1500 (0x05DC, low byte first), the reference to object 3, counter 2.
    const Bytes values = {0x02, 0, 0, 0, 0xDC, 0x05, 0, 0, 0x09, 0x03, 0, 0, 0, 0x02, 0, 0, 0};
    EXPECT_EQ(Bytes(tail.begin() + 92, tail.begin() + 109), values);
    // Array kind, id 3, length 21 (0x15) and the element type code; the entries start right after,
    // at offset 119.
    const Bytes array_head = {0x0F, 0x03, 0, 0, 0, 0x15, 0, 0, 0, 0x08};
    EXPECT_EQ(Bytes(tail.begin() + 109, tail.begin() + 119), array_head);
    EXPECT_EQ(tail.back(), 0x0B);
}

TEST(ProgressFileFormat, SizeIs227PlusTheDisplayName) {
    // The last name has 127 - 55 = 72 letters, so with the suffix its display name is 127 bytes,
    // the most a single length byte can hold.
    for (const std::string& lib : {std::string("A"), std::string("horda_game"), std::string(127 - kSuffix.size(), 'x')}) {
        const std::string display = ProgressFileFormat::display_name(lib);
        const Bytes written = ProgressFileFormat::encode(DatosAGuardar(0, 0, list21({}), 0), lib);
        EXPECT_EQ(written.size(), 227 + display.size()) << lib;
        EXPECT_EQ(written, Hand{}
                               .raw(header())
                               .raw(library(display))
                               .raw(class_head())
                               .i32(0).i32(0).u8(0x09).i32(3).i32(0)
                               .raw(array(3, list21({})))
                               .u8(0x0B)
                               .b);
    }
}

TEST(ProgressFileFormat, LongDisplayNameUsesTwoLengthBytes) {
    const std::string library(200, 'n');
    const Bytes written = ProgressFileFormat::encode(example_record(), library);
    const size_t n = ProgressFileFormat::display_name(library).size();
    // One more than the usual 227, for the second length byte.
    EXPECT_EQ(written.size(), 228 + n);
    // Index 22 follows the 17 header bytes, the library kind and its four id bytes. The low seven
    // bits of the length come first, with the top bit set to say more follows; the rest goes in
    // the next byte. A length of 255 gives FF 01.
    EXPECT_EQ(written[22], 0x80 | (n & 0x7F));
    EXPECT_EQ(written[23], n >> 7);
    EXPECT_EQ(*ProgressFileFormat::decode(written).record, example_record());
}

TEST(ProgressFileFormat, AbsentListIsANullObject) {
    const std::string display = ProgressFileFormat::display_name(ProgressFileFormat::kLibraryName);
    const DatosAGuardar d(1, 20, std::nullopt, 0);
    // The single byte 0x0A stands where the five-byte reference would be, and no array record
    // follows the class.
    const Bytes expected = Hand{}
                               .raw(header())
                               .raw(library(display))
                               .raw(class_head())
                               .i32(1).i32(20).u8(0x0A).i32(0)
                               .u8(0x0B)
                               .b;
    EXPECT_EQ(ProgressFileFormat::encode(d), expected);
    const auto back = ProgressFileFormat::decode(expected);
    // Stops here on failure, since the record is read on the next line.
    ASSERT_TRUE(back) << back.error;
    EXPECT_EQ(*back.record, d);
}

TEST(ProgressFileFormat, RoundTrips) {
    // Covers the edges of the value range, negative coins, an empty list as opposed to an absent
    // one, and lists longer than the usual 21. The kMaxListEntries case must pass while "list too
    // long" below, with one entry more, is refused; together they pin the limit.
    const std::vector<DatosAGuardar> cases = {
        DatosAGuardar(0, 0, list21({}), 0),
        example_record(),
        DatosAGuardar(4, -250, list21({21, 1, 5}), 3),
        DatosAGuardar(INT32_MAX, INT32_MIN, std::vector<int32_t>{}, -1),
        DatosAGuardar(1, 2, std::vector<int32_t>(30, 9), 30),
        DatosAGuardar(1, 2, std::vector<int32_t>(ProgressFileFormat::kMaxListEntries, 1), 0),
    };
    for (const DatosAGuardar& d : cases) {
        const auto back = ProgressFileFormat::decode(ProgressFileFormat::encode(d));
        ASSERT_TRUE(back) << back.error;
        EXPECT_EQ(*back.record, d);
    }
}

TEST(ProgressFileFormat, ReadsAnyLibraryNameAndMembersInAnyOrder) {
    // Another library, another version: still our record.
    const Bytes other = example_file("Juego.Antiguo, Version=2.3.0.1, Culture=neutral, PublicKeyToken=null");
    const auto a = ProgressFileFormat::decode(other);
    ASSERT_TRUE(a) << a.error;
    EXPECT_EQ(*a.record, example_record());

    // Members are found by name, not by position.
    const Bytes reordered = Hand{}
                                .raw(header())
                                .raw(library("x"))
                                .u8(0x05).i32(1).str("DatosAGuardar").i32(4)
                                .str("contadorArma").str("ArmasCompradas").str("monedas").str("nivelesDesbloqueados")
                                .u8(0).u8(7).u8(0).u8(0)
                                .u8(8).u8(8).u8(8).u8(8)
                                .i32(2)
                                .i32(2).u8(0x09).i32(3).i32(1500).i32(2)
                                .raw(array(3, list21({3, 7})))
                                .u8(0x0B)
                                .b;
    // The type codes and values were moved along with the names, so a reader going by position
    // would take the counter 2 for the levels and then meet the reference where it expects a
    // number.
    const auto b = ProgressFileFormat::decode(reordered);
    ASSERT_TRUE(b) << b.error;
    EXPECT_EQ(*b.record, example_record());
}

TEST(ProgressFileFormat, RefusesDamagedStructures) {
    // Member values and array without the end record, so that cases can add 0x0B, put something
    // before it or leave it out.
    const Bytes good_tail = Hand{}.i32(2).i32(1500).u8(0x09).i32(3).i32(2).raw(array(3, list21({3, 7}))).b;
    struct Case {
        const char* what;
        Bytes bytes;
    };
    // Some pairs differ in a single detail. "dangling reference" points to 4 while the array is 3,
    // and "reference without array" drops the array altogether. "list longer than the file" claims
    // 4000 entries with one byte left, so a length must be checked against the remaining input.
    // The "huge string length" bytes decode to 2147483647, and "six-byte length" keeps the
    // continuation bit set through a fifth byte.
    const std::vector<Case> cases = {
        {"empty", {}},
        {"trailing garbage", Hand{}.raw(example_file("x")).u8(0).b},
        {"unknown record", Hand{}.raw(header()).raw(library("x")).u8(0x06).i32(4).raw(class_head()).raw(good_tail).u8(0x0B).b},
        {"dangling reference",
         Hand{}.raw(header()).raw(library("x")).raw(class_head()).i32(2).i32(1500).u8(0x09).i32(4).i32(2)
             .raw(array(3, list21({}))).u8(0x0B).b},
        {"reference without array",
         Hand{}.raw(header()).raw(library("x")).raw(class_head()).i32(2).i32(1500).u8(0x09).i32(3).i32(2).u8(0x0B).b},
        {"unreferenced array",
         Hand{}.raw(header()).raw(library("x")).raw(class_head()).i32(2).i32(1500).u8(0x0A).i32(2)
             .raw(array(3, list21({}))).u8(0x0B).b},
        {"repeated id", Hand{}.raw(header()).raw(library("x", 1)).raw(class_head(1, "DatosAGuardar", 1)).raw(good_tail).u8(0x0B).b},
        {"zero id", Hand{}.raw(header()).raw(library("x", 0)).raw(class_head(1, "DatosAGuardar", 0)).raw(good_tail).u8(0x0B).b},
        {"unknown library", Hand{}.raw(header()).raw(library("x")).raw(class_head(1, "DatosAGuardar", 7)).raw(good_tail).u8(0x0B).b},
        {"other class", Hand{}.raw(header()).raw(library("x")).raw(class_head(1, "OtraCosa")).raw(good_tail).u8(0x0B).b},
        {"root is not the record",
         Hand{}.u8(0).i32(5).i32(-1).i32(1).i32(0).raw(library("x")).raw(class_head()).raw(good_tail).u8(0x0B).b},
        {"second class record",
         Hand{}.raw(header()).raw(library("x")).raw(class_head()).raw(good_tail).raw(class_head(4)).i32(0).i32(0)
             .u8(0x0A).i32(0).u8(0x0B).b},
        {"list too long",
         Hand{}.raw(header()).raw(library("x")).raw(class_head()).i32(2).i32(1500).u8(0x09).i32(3).i32(2)
             .raw(array(3, std::vector<int32_t>(ProgressFileFormat::kMaxListEntries + 1, 0))).u8(0x0B).b},
        {"negative list length",
         Hand{}.raw(header()).raw(library("x")).raw(class_head()).i32(2).i32(1500).u8(0x09).i32(3).i32(2)
             .u8(0x0F).i32(3).i32(-1).u8(0x08).u8(0x0B).b},
        {"list longer than the file",
         Hand{}.raw(header()).raw(library("x")).raw(class_head()).i32(2).i32(1500).u8(0x09).i32(3).i32(2)
             .u8(0x0F).i32(3).i32(4000).u8(0x08).u8(0x0B).b},
        {"huge string length", Hand{}.raw(header()).u8(0x0C).i32(2).u8(0xFF).u8(0xFF).u8(0xFF).u8(0xFF).u8(0x07).b},
        {"six-byte length", Hand{}.raw(header()).u8(0x0C).i32(2).u8(0x81).u8(0x80).u8(0x80).u8(0x80).u8(0x80).u8(0).b},
        {"no end record", Hand{}.raw(header()).raw(library("x")).raw(class_head()).raw(good_tail).b},
        {"version 2", Hand{}.u8(0).i32(1).i32(-1).i32(2).i32(0).raw(library("x")).raw(class_head()).raw(good_tail).u8(0x0B).b},
        {"string member",
         Hand{}.raw(header()).raw(library("x")).u8(0x05).i32(1).str("DatosAGuardar").i32(4)
             .str("nivelesDesbloqueados").str("monedas").str("ArmasCompradas").str("contadorArma")
             .u8(1).u8(0).u8(7).u8(0).u8(8).u8(8).u8(8).b},
    };
    for (const Case& c : cases) {
        const auto d = ProgressFileFormat::decode(c.bytes);
        EXPECT_FALSE(d) << c.what;
        // A refusal has to carry a message as well; the label names the case when either check
        // fails.
        EXPECT_FALSE(d.error.empty()) << c.what;
    }
}
// clang-format on

TEST(ProgressFileFormat, RefusesEveryTruncatedPrefix) {
    const Bytes good = ProgressFileFormat::encode(example_record());
    // Runs from the empty file to one byte short, where only the end record is missing. The full
    // length is left out because it is valid.
    for (size_t n = 0; n < good.size(); ++n) {
        // A copy of exactly n bytes, so a read past the end is caught by the sanitizer.
        const Bytes prefix(good.begin(), good.begin() + static_cast<long>(n));
        EXPECT_FALSE(ProgressFileFormat::decode(prefix)) << n << " bytes";
    }
}

// The example file built part by part, each byte marked with what a flip of it changes.
enum class Part { Structure, Value, Ignored };
// The two vectors stay the same length, so parts[i] describes bytes[i]. Append through add only,
// or the marks shift against the bytes.
struct MarkedFile {
    Bytes bytes;
    std::vector<Part> parts;
    void add(const Bytes& b, Part p) {
        bytes.insert(bytes.end(), b.begin(), b.end());
        parts.insert(parts.end(), b.size(), p);
    }
};

MarkedFile marked_example() {
    const std::string display = ProgressFileFormat::display_name(ProgressFileFormat::kLibraryName);
    MarkedFile m;
    m.add(Hand{}.u8(0x00).i32(1).b, Part::Structure);  // header kind, root id
    m.add(Hand{}.i32(-1).b, Part::Ignored);            // header id: nobody compares it
    m.add(Hand{}.i32(1).i32(0).b, Part::Structure);    // version
    // A single length byte is written, so the default display name must be at most 127 bytes long.
    // Flipping a bit of it makes the reader take the class record from the wrong place.
    m.add(Hand{}.u8(0x0C).i32(2).u8(static_cast<unsigned>(display.size())).b, Part::Structure);
    m.add(Bytes(display.begin(), display.end()), Part::Ignored);  // any library name is read
    m.add(class_head(), Part::Structure);
    m.add(Hand{}.i32(2).i32(1500).b, Part::Value);     // nivelesDesbloqueados, monedas
    m.add(Hand{}.u8(0x09).i32(3).b, Part::Structure);  // ArmasCompradas: a reference to object 3
    m.add(Hand{}.i32(2).b, Part::Value);               // contadorArma
    // Id and length count as structure: another id no longer matches the reference, and a length
    // of 20 instead of 21 leaves four bytes where the end record should be.
    m.add(Hand{}.u8(0x0F).i32(3).i32(21).u8(0x08).b, Part::Structure);
    for (const int32_t v : list21({3, 7})) m.add(Hand{}.i32(v).b, Part::Value);
    m.add(Hand{}.u8(0x0B).b, Part::Structure);  // end
    return m;
}

// Every bit of every byte: a flip in the structure (kinds, ids, lengths, names, type codes)
// is refused, a flip in a stored value reads as another record, and a flip in what the reader
// ignores reads as the same record.
TEST(ProgressFileFormat, BitFlipsInStructureAreRefused) {
    const MarkedFile m = marked_example();
    // Ties the marks to what the encoder really writes. If the layout changed, the loop below
    // would otherwise judge bytes by the wrong mark.
    ASSERT_EQ(m.bytes, ProgressFileFormat::encode(example_record()));
    for (size_t i = 0; i < m.bytes.size(); ++i) {
        for (int bit = 0; bit < 8; ++bit) {
            // A fresh copy each time, so exactly one bit differs from the good file.
            Bytes damaged = m.bytes;
            damaged[i] ^= static_cast<unsigned char>(1u << bit);
            const auto d = ProgressFileFormat::decode(damaged);
            switch (m.parts[i]) {
                case Part::Structure: EXPECT_FALSE(d) << "byte " << i << " bit " << bit; break;
                case Part::Value:
                    // ASSERT leaves the whole test at the first refusal, because the record
                    // compared next would not be there.
                    ASSERT_TRUE(d) << "byte " << i << " bit " << bit << ": " << d.error;
                    EXPECT_NE(*d.record, example_record()) << "byte " << i << " bit " << bit;
                    break;
                case Part::Ignored:
                    ASSERT_TRUE(d) << "byte " << i << " bit " << bit << ": " << d.error;
                    EXPECT_EQ(*d.record, example_record()) << "byte " << i << " bit " << bit;
                    break;
            }
        }
    }
}

}  // namespace
