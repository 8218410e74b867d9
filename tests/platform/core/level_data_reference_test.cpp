// The level-data reference written from the registry, and the committed copy of the game's.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>

#include "platform/core/Component.h"
#include "platform/core/LevelDataReference.h"
#include "platform/core/Registry.h"
#include "tests/support/RunCommand.h"

namespace horda {
namespace {

// Builds a private registry from two small component types and checks the Markdown made from it,
// then compares the committed document with what the built game prints. Puerta supplies the
// fields, limits, operations and static field whose rows are expected; Aldaba supplies the empty
// case. The first test works in memory, while the second reads a file and runs the game binary.
enum class Paso { Lento, Rapido };

}  // namespace

// A specialisation must stand in a namespace that encloses its template, so the unnamed namespace
// closes before this one and opens again after it.
template <>
struct EnumNames<Paso> {
    static constexpr std::pair<Paso, const char*> values[] = {{Paso::Lento, "Lento"},
                                                              {Paso::Rapido, "Rapido"}};
};

namespace {

class Puerta : public Component {
public:
    // The initial values matter: they are the defaults the expected rows print, and the bar in
    // this one tests the escaping.
    std::string letrero = "a|b";
    int vueltas = 3;
    float angulo = 90;
    Paso paso = Paso::Rapido;
    Ref<SceneObject> bisagra;
    std::vector<Vec2> marcas{{1, 2}};
    static int abiertas;
    void Abrir() {}
    void Girar(float) {}
    static void register_type(Registry& r) {
        // The limits apply to the field named just before them, so the order of this chain
        // matters: range belongs to vueltas, above and below to angulo.
        r.component<Puerta>("Puerta")
            .field("letrero", &Puerta::letrero)
            .field("vueltas", &Puerta::vueltas)
            .range(0, 10)
            .field("angulo", &Puerta::angulo)
            .above(0)
            .below(180)
            .field("paso", &Puerta::paso)
            .field("bisagra", &Puerta::bisagra)
            .field("marcas", &Puerta::marcas)
            .static_field("abiertas", &Puerta::abiertas)
            .op("Abrir", &Puerta::Abrir)
            .op("Girar", &Puerta::Girar);
    }
};
int Puerta::abiertas = 7;

class Aldaba : public Component {};

// A file that cannot be opened gives an empty string, which the caller takes as a failed read.
std::string read_file(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

TEST(LevelDataReference, ListsEachFieldWithTypeRangeAndDefaultThenOperationsAndStaticFieldsByGroup) {
    Registry r;
    // The group holds for the types registered after it, so it must be set before each
    // registration.
    r.set_group("game");
    Puerta::register_type(r);
    r.set_group("platform");
    r.component<Aldaba>("Aldaba");  // sorts first, but belongs to the engine's later group
    r.set_group("");

    const std::string ref = level_data_reference(r);
    const std::string lines[] = {
        "## Game components\n\n### Puerta\n",
        "| `letrero` | string |  | `a\\|b` |\n",  // a bar in a value does not break the table
        "| `vueltas` | int | from 0 to 10 | `3` |\n",
        "| `angulo` | float | above 0 and below 180 | `90` |\n",
        "| `paso` | one of Lento, Rapido |  | `Rapido` |\n",
        "| `bisagra` | object path or null |  | `null` |\n",
        "| `marcas` | list of [x, y] |  | `[(1, 2)]` |\n",
        "| `Abrir` | none |\n| `Girar` | float |\n",
        "| `abiertas` | int | `7` |\n",
        "## Engine components\n\n### Aldaba\n\nNo fields and no operations.\n",
    };
    // Each expected piece is sought on its own, so a failure names the missing row and shows the
    // whole text.
    for (const std::string& line : lines)
        EXPECT_NE(ref.find(line), std::string::npos) << line << "\nin:\n" << ref;
    // The groups come in the order they began, whatever the names of their types.
    EXPECT_LT(ref.find("## Game components"), ref.find("## Engine components"));
    // The text ends in exactly one newline, and a second run gives the same text.
    EXPECT_EQ(ref.back(), '\n');
    EXPECT_NE(ref[ref.size() - 2], '\n');
    EXPECT_EQ(level_data_reference(r), ref);
}

TEST(LevelDataReference, TheCommittedReferenceIsTheOneTheGamePrints) {
    const std::string committed_path = HORDA_TEST_FIXTURES "/../../docs/level-data-reference.md";
    const std::string committed = read_file(committed_path);
    ASSERT_FALSE(committed.empty()) << "cannot read " << committed_path;

    const auto [printed, status] = test::run_command(HORDA_BINARY " --print-level-data-reference");
    ASSERT_EQ(status, 0);

    if (printed == committed) return;
    // The first line that differs, and how to bring the file up to date.
    std::istringstream a(committed), b(printed);
    std::string la, lb;
    int line = 1;
    for (;; ++line) {
        const bool end_a = !std::getline(a, la), end_b = !std::getline(b, lb);
        if (end_a) la = "(end of file)";
        if (end_b) lb = "(end of file)";
        if (la != lb || (end_a && end_b)) break;
    }
    ADD_FAILURE()
        << "docs/level-data-reference.md differs from the registry at line " << line
        << ":\n  committed: " << la << "\n  printed:   " << lb
        << "\nRefresh it with: build/horda --print-level-data-reference > docs/level-data-reference.md";
}

}  // namespace
}  // namespace horda
