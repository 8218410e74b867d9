// The progress file as the game uses it: first run, round trip, damaged files, one load
// per run, coalesced durable writes, failed writes and crashes in the middle of a purchase.
#include "tests/game/flow/FlowTest.h"

#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <functional>

namespace flow_test {
namespace {

using horda::Button;
using horda::Text;

TEST_F(FlowTest, FirstRunCreatesTheFileWithTheDefaults) {
    ASSERT_FALSE(file());
    menu();
    EXPECT_EQ(saved(), DatosAGuardar(0, 0, list21({}), 0));
    EXPECT_EQ(get<Text>("/Monedas")->text, "0");
    EXPECT_TRUE(get<Button>("/Niveles/L0")->interactable);
    EXPECT_FALSE(get<Button>("/Niveles/L1")->interactable);
    EXPECT_FALSE(shown("/Niveles/K0"));
    EXPECT_TRUE(shown("/Niveles/K1"));
    for (int b = 1; b <= 7; ++b) EXPECT_TRUE(shown("/Tienda/B" + std::to_string(b)));
}

TEST_F(FlowTest, WhatIsSavedLoadsBackAtTheNextStart) {
    menu();
    ControlJuego::nivelesDesbloqueados = 2;
    ControlJuego::Monedas = 1500;
    ControlJuego::ArmasCompradas = list21({3, 7});
    ControlJuego::ContadordeArma = 2;
    control()->cargarYGuardar->Guardar();
    tw->frames(1);

    new_run();
    menu();
    EXPECT_EQ(ControlJuego::nivelesDesbloqueados, 2);
    EXPECT_EQ(ControlJuego::Monedas, 1500);
    EXPECT_EQ(ControlJuego::ArmasCompradas, list21({3, 7}));
    EXPECT_EQ(ControlJuego::ContadordeArma, 2);
    EXPECT_EQ(get<Text>("/Monedas")->text, "1500");
    for (int i = 0; i <= 4; ++i)
        EXPECT_EQ(get<Button>("/Niveles/L" + std::to_string(i))->interactable, i <= 2) << i;
    for (int b = 1; b <= 7; ++b) EXPECT_EQ(shown("/Tienda/B" + std::to_string(b)), b != 3 && b != 7) << b;
}

TEST_F(FlowTest, AFileWrittenByAnotherLibraryLoads) {
    write_file(ProgressFileFormat::encode(DatosAGuardar(1, 300, list21({2}), 1), "OtroJuego.Datos"));
    menu();
    EXPECT_EQ(ControlJuego::Monedas, 300);
    EXPECT_EQ(ControlJuego::nivelesDesbloqueados, 1);
    EXPECT_EQ(ControlJuego::ArmasCompradas, list21({2}));
    EXPECT_EQ(tw->errors(), "");
}

// A file the reader refuses (the reader's own tests try every truncation and every flipped
// bit): the run starts from the defaults, says so in the log, and the arrival in the menu
// replaces the file with a readable one.
TEST_F(FlowTest, UnreadableFilesLoadAsDefaultsAndAreReplaced) {
    const Bytes good = ProgressFileFormat::encode(DatosAGuardar(3, 900, list21({1, 2}), 2));
    Bytes end_flipped = good;
    end_flipped.back() ^= 0x10;  // the end record's kind
    const struct {
        const char* what;
        Bytes bytes;
    } cases[] = {
        {"empty", {}},
        {"cut in half", Bytes(good.begin(), good.begin() + static_cast<long>(good.size() / 2))},
        {"a flipped bit in the structure", end_flipped},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_FALSE(ProgressFileFormat::decode(c.bytes));
        new_run();
        write_file(c.bytes);
        menu();
        EXPECT_EQ(ControlJuego::nivelesDesbloqueados, 0);
        EXPECT_EQ(ControlJuego::Monedas, 0);
        EXPECT_EQ(ControlJuego::ArmasCompradas, list21({}));
        EXPECT_EQ(ControlJuego::ContadordeArma, 0);
        EXPECT_NE(tw->errors().find("archivo de progreso ilegible " + path() + ": "), std::string::npos)
            << tw->errors();
        EXPECT_EQ(saved(), DatosAGuardar(0, 0, list21({}), 0));
    }
}

// One flipped bit must not lose the progress for good: before the first save replaces
// an unreadable file, its bytes are kept beside it (the newest only) and the log says where.
TEST_F(FlowTest, AnUnreadableFileIsKeptBesideTheNewOne) {
    auto copy = [this] { return path() + ".unreadable"; };
    const Bytes good = ProgressFileFormat::encode(DatosAGuardar(3, 900, list21({1, 2}), 2));
    std::optional<Bytes> kept;
    for (const unsigned char flip : {0x01, 0x02}) {
        Bytes bad = good;
        bad[0] ^= flip;
        new_run();
        if (kept) {
            ASSERT_EQ(horda::Files().write_atomic(copy(), *kept), "");  // the last run's copy
        }
        write_file(bad);
        menu();
        EXPECT_EQ(saved(), DatosAGuardar(0, 0, list21({}), 0));
        kept = horda::Files().read(copy());
        EXPECT_EQ(kept, bad);  // the newest unreadable one
        EXPECT_TRUE(tw->logged("error: copia del archivo de progreso ilegible guardada en " + copy()))
            << tw->errors();
    }
    // A readable file makes no copy and leaves an old one alone.
    new_run();
    ASSERT_EQ(horda::Files().write_atomic(copy(), *kept), "");
    write_file(good);
    menu();
    EXPECT_EQ(ControlJuego::Monedas, 900);
    EXPECT_EQ(horda::Files().read(copy()), kept);
    EXPECT_EQ(tw->errors(), "");
}

// A file far larger than any record (garbage, or a disk filled by something else) is never
// read whole: the run starts from the defaults and the file is moved aside, not destroyed.
TEST_F(FlowTest, AnOversizedFileIsNotReadAndIsMovedAside) {
    const std::string copy = path() + ".unreadable";
    Bytes huge(CargarGuardar::kMaxBytes + 1, 0x41);
    write_file(huge);
    menu();
    EXPECT_EQ(ControlJuego::Monedas, 0);
    EXPECT_NE(tw->errors().find("is larger than"), std::string::npos) << tw->errors();
    EXPECT_EQ(horda::Files().read(copy), huge);
    EXPECT_EQ(saved(), DatosAGuardar(0, 0, list21({}), 0));
}

// Something other than a file at the progress file's path is said in the log and taken
// as no file; the save then puts a real file there (or fails and says so), and never
// writes through a link into what it points at.
TEST_F(FlowTest, WhatIsNotAFileAtThePathIsLoggedAndNeverWrittenThrough) {
    namespace fs = std::filesystem;
    const struct {
        const char* name;
        std::function<void(const std::string& path, const std::string& dir)> make;
        const char* logged;
        bool saved;
    } cases[] = {
        {"directory", [](const std::string& p, const std::string&) { fs::create_directory(p); },
         "(a directory)", false},
        {"link to a device",
         [](const std::string& p, const std::string&) { fs::create_symlink("/dev/null", p); },
         "(a link to a device)", true},
        {"link to a pipe",
         [](const std::string& p, const std::string& dir) {
             ASSERT_EQ(::mkfifo((dir + "/tuberia").c_str(), 0600), 0);
             fs::create_symlink(dir + "/tuberia", p);
         },
         "(a link to a pipe)", true},
        {"dangling link",
         [](const std::string& p, const std::string& dir) { fs::create_symlink(dir + "/nada", p); },
         "(a link to nothing)", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        new_run();
        fs::remove(path());  // the last run's file, carried over
        c.make(path(), tw->data_dir());
        menu();
        EXPECT_NE(tw->errors().find("el archivo de progreso " + path() + " no es un archivo " + c.logged),
                  std::string::npos)
            << tw->errors();
        EXPECT_EQ(ControlJuego::nivelesDesbloqueados, 0);
        EXPECT_EQ(fs::is_regular_file(fs::symlink_status(path())), c.saved);
        if (c.saved) {
            EXPECT_EQ(saved(), DatosAGuardar(0, 0, list21({}), 0));
        } else {
            EXPECT_NE(tw->errors().find("no se pudo guardar el progreso"), std::string::npos);
        }
    }
    // A link left where the temporary file goes is removed, not written through.
    new_run();
    const std::string target = tw->data_dir() + "/otro";
    write_file(ProgressFileFormat::encode(DatosAGuardar(1, 10, list21({}), 0)));
    { std::ofstream(target) << "ajeno"; }
    fs::create_symlink(target, path() + ".tmp");
    menu();
    EXPECT_EQ(*horda::read_text_file(target), "ajeno");
    EXPECT_EQ(saved().monedas, 10);
    EXPECT_FALSE(fs::exists(fs::symlink_status(path() + ".tmp")));
}

TEST_F(FlowTest, TheFileIsReadOncePerRun) {
    write_file(ProgressFileFormat::encode(DatosAGuardar(0, 100, list21({}), 0)));
    menu();
    ASSERT_EQ(ControlJuego::Monedas, 100);
    write_file(ProgressFileFormat::encode(DatosAGuardar(4, 99999, list21({}), 0)));
    control()->VolverAlMenu();
    frames_until_scene("MainMenu");
    tw->frames(1);
    EXPECT_EQ(ControlJuego::Monedas, 100);
    EXPECT_EQ(ControlJuego::nivelesDesbloqueados, 0);
}

// Saves reach the disk at the end of the frame; a load in the same frame still reads
// what was saved last.
TEST_F(FlowTest, ALoadRightAfterASaveReadsThatSave) {
    menu();
    ControlJuego::Monedas = 777;
    control()->cargarYGuardar->Guardar();
    ControlJuego::Monedas = 0;
    control()->cargarYGuardar->Cargar();
    EXPECT_EQ(ControlJuego::Monedas, 777);
    EXPECT_FALSE(writer().pending());
}

// Lists of another length than 21, or none at all, are kept as stored and never make
// the menu, a level or a purchase index past their end.
TEST_F(FlowTest, StoredListsOfAnyLengthAreSafe) {
    struct Case {
        std::optional<std::vector<int>> list;
        int counter;
        std::vector<int> hidden;  // buy buttons hidden in the menu
    };
    const std::vector<Case> cases = {
        {std::vector<int>{4}, 1, {4}},
        {std::vector<int>{}, 0, {}},
        {std::nullopt, 0, {}},
        {std::vector<int>{6, 99, -3, 0, 2, 0, 0, 1, 0, 0, 0, 0, 0, 0, 0,
                          0, 0,  0,  0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 5, 0},
         5,
         {6, 2}},
        {list21({1, 2}), 40, {1, 2}},
    };
    for (const Case& c : cases) {
        new_run();
        write_file(ProgressFileFormat::encode(DatosAGuardar(0, 5000, c.list, c.counter)));
        menu();
        ASSERT_EQ(ControlJuego::ArmasCompradas, c.list);
        for (int b = 1; b <= 7; ++b) {
            const bool hide = std::find(c.hidden.begin(), c.hidden.end(), b) != c.hidden.end();
            EXPECT_EQ(shown("/Tienda/B" + std::to_string(b)), !hide) << b;
        }
        ComprarArmas* shop = get<ComprarArmas>("/ControlJuego");
        shop->RecibirCodigo(3);
        shop->comprarArma(100);
        tw->frames(1);
        if (c.counter >= 0 &&
            c.counter < static_cast<int>(std::max<size_t>(21, c.list ? c.list->size() : 0))) {
            EXPECT_EQ(ControlJuego::Monedas, 4900);
            ASSERT_TRUE(ControlJuego::ArmasCompradas);
            EXPECT_EQ((*ControlJuego::ArmasCompradas)[static_cast<size_t>(c.counter)], 3);
            EXPECT_EQ(saved().ArmasCompradas, ControlJuego::ArmasCompradas);
        } else {
            EXPECT_EQ(ControlJuego::Monedas, 5000);  // refused before any coin is taken
            EXPECT_NE(tw->errors().find("no queda sitio"), std::string::npos);
        }
        level(1);  // the weapon icons of the level index the list too
    }
}

TEST_F(FlowTest, APurchaseIsOneDurableWrite) {
    ControlJuego::Monedas = 0;
    menu();
    ControlJuego::Monedas = 800;
    const long long saves = writer().saves_requested();
    const long long writes = writer().durable_writes();
    ComprarArmas* shop = get<ComprarArmas>("/ControlJuego");
    shop->RecibirCodigo(4);
    shop->comprarArma(500);
    tw->frames(1);
    EXPECT_EQ(writer().saves_requested() - saves, 22);
    EXPECT_EQ(writer().durable_writes() - writes, 1);
    EXPECT_EQ(saved(), DatosAGuardar(0, 300, list21({4}), 1));
    EXPECT_EQ(count_logged("Armas 4"), 1u);
    EXPECT_EQ(count_logged("Armas 0"), 20u);
}

// Files whose writes can be watched and made to fail.
class FlakyFiles : public horda::Files {
public:
    int fail_next = 0;        // number of writes that fail from now on
    bool partial_tmp = true;  // a failing write leaves half a temporary file, as a crash would
    std::vector<Bytes> attempts;
    std::string write_atomic(const std::string& path, const Bytes& bytes) override {
        attempts.push_back(bytes);
        if (fail_next > 0) {
            --fail_next;
            if (partial_tmp) {
                Bytes half(bytes.begin(), bytes.begin() + static_cast<long>(bytes.size() / 2));
                horda::Files().write_atomic(path + ".tmp", half);
            }
            return "no space left on device";
        }
        return horda::Files::write_atomic(path, bytes);
    }
};

TEST_F(FlowTest, ACrashDuringAPurchaseLeavesTheOldOrTheNewFile) {
    for (const bool crash : {true, false}) {
        new_run();
        auto files = std::make_unique<FlakyFiles>();
        FlakyFiles& flaky = *files;
        world().set_files(std::move(files));
        write_file(ProgressFileFormat::encode(DatosAGuardar(1, 1000, list21({2}), 1)));
        menu();
        const DatosAGuardar old_state = saved();
        flaky.attempts.clear();
        flaky.fail_next = crash ? 1 : 0;

        ComprarArmas* shop = get<ComprarArmas>("/ControlJuego");
        shop->RecibirCodigo(5);
        shop->comprarArma(600);
        tw->frames(1);
        const DatosAGuardar new_state(1, 400, list21({2, 5}), 2);
        // Whatever reached the disk is one of the two states, never a mix.
        ASSERT_EQ(flaky.attempts.size(), 1u);
        EXPECT_EQ(*ProgressFileFormat::decode(flaky.attempts[0]).record, new_state);
        EXPECT_EQ(saved(), crash ? old_state : new_state);
    }
}

TEST_F(FlowTest, AFailedWriteIsLoggedAndRetriedAtTheNextSave) {
    auto files = std::make_unique<FlakyFiles>();
    FlakyFiles& flaky = *files;
    world().set_files(std::move(files));
    flaky.fail_next = 1;
    menu();
    EXPECT_NE(tw->errors().find("no se pudo guardar el progreso"), std::string::npos);
    EXPECT_NE(tw->errors().find("no space left on device"), std::string::npos);
    EXPECT_FALSE(file());
    tw->frames(3);
    EXPECT_EQ(flaky.attempts.size(), 1u);  // not retried every frame
    ControlJuego::Monedas = 50;
    control()->restarmonedas(20);
    tw->frames(1);
    EXPECT_EQ(flaky.attempts.size(), 2u);
    EXPECT_EQ(saved().monedas, 30);
}

TEST_F(FlowTest, APendingSaveIsWrittenWhenTheAppPausesOrQuits) {
    menu();
    for (const bool quit : {false, true}) {
        ControlJuego::Monedas = quit ? 70 : 60;
        control()->cargarYGuardar->Guardar();  // between frames: nothing written yet
        EXPECT_TRUE(writer().pending());
        if (quit) world().app_quitting();
        else world().app_paused(true);
        EXPECT_FALSE(writer().pending());
        EXPECT_EQ(saved().monedas, quit ? 70 : 60);
    }
}

// What changed since the last save (here a level's reward, paid without a save) and the
// coins the carrier still holds pending are written when the app pauses or quits, not lost
// with the run.
TEST_F(FlowTest, ProgressMadeSinceTheLastSaveIsKeptWhenTheAppPausesOrQuits) {
    for (const bool quit : {false, true}) {
        new_run();
        menu();
        const int before = ControlJuego::Monedas;
        control()->SumarMonedas(1500);
        Datos::datos->moned = 500;
        tw->frames(1);
        ASSERT_EQ(saved().monedas, before);
        if (quit) world().app_quitting();
        else world().app_paused(true);
        EXPECT_EQ(saved().monedas, before + 2000);
        new_run();
        menu();
        EXPECT_EQ(ControlJuego::Monedas, before + 2000);
    }
}

}  // namespace
}  // namespace flow_test
