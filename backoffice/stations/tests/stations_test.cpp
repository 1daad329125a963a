// The station services on a database made from db/: the register's columns
// and rules, the index lists, the print-location seeding (two connections
// at once) and the quick-key groups.
#include "backoffice/stations/caixas.h"
#include "backoffice/stations/locais_impressao.h"
#include "backoffice/stations/postos.h"
#include "backoffice/stations/teclas_atalho.h"

#include <common/register_forms.h>
#include <db/create_database.h>
#include <db/testing/temp_database.h>

#include <platform/db/lookup.h>
#include <platform/db/query.h>
#include <platform/db/transaction.h>

#include <gtest/gtest.h>

#include <atomic>
#include <thread>

namespace st = backoffice::stations;
namespace pdb = platform::db;

namespace {

// Shared fixture for the database tests. The rule test right below uses plain TEST, so it runs
// without a database. State shared between a test and the services is the database itself and
// negado_, which a test may change at any point to deny one right.
class Stations : public db::testing::DatabaseTest {
protected:
    void SetUp() override {
        // The shop's sale registers and products: payment forms, ICMS groups, units.
        ::db::RunDemoScripts(db(), {"demo/0014_venda.sql", "demo/0020_produtos.sql"});
        // Reads negado_ at each call rather than when it is installed, so a test can switch a
        // denial on and off midway. With "C016/E" only the pair C016 and E is refused; with an
        // empty string everything is allowed.
        common::DefineVerificaAcesso([this](std::string_view f, std::string_view t) {
            return negado_.empty() || negado_ != std::string(f) + "/" + std::string(t);
        });
    }
    // The installed callback holds this, and gtest destroys the fixture after its test. Replacing
    // it with an empty function keeps a pointer to a dead object from being called later.
    void TearDown() override { common::DefineVerificaAcesso({}); }
    // Runs one statement in a transaction of its own and commits it before returning, so the rows
    // are there for services and connections that use other transactions. Binds are set by
    // parameter name.
    void Exec(const std::string& sql, const pdb::Binds& b = {}) {
        pdb::Transaction tr(db());
        pdb::TransactionScope s(tr);
        pdb::Query q(db(), tr);
        q.SetSQL(sql);
        for (const auto& [n, v] : b) q.ParamByName(n).SetValue(v);
        q.ExecSQL();
        s.Commit();
    }
    // Not only for counts: it returns whatever integer the query selects, so tests also use it to
    // fetch a code, as with MIN(COD_GRP).
    std::int64_t Conta(const std::string& sql, const pdb::Binds& b = {}) { return pdb::QueryInt(db(), sql, b); }
    // A station as the register's controls would hand it over.
    static common::Valores Estacao() {
        common::Valores v;
        // Blanks every listed column first, so the map has an entry for each; the lines below then
        // fill in only those that need a value. Tests copy the result and change single entries.
        for (const auto& c : st::ColunasCaixa()) v[c] = "";
        v["DESC_CAI"] = "CAIXA 002";
        v["TAMANHO_DESC_CUPOM"] = "29";
        v["INDICE_GAVETA"] = "3";
        for (const char* f : {"ECF_MFD", "TRUNCAR_CAI", "IMPRIMIR_COMPROVANTE_ECF", "CORTA_PAPEL", "TEF_CAI",
                              "EXPORTAR_DADOS", "IMPRIME_FICHA"})
            v[f] = "N";
        v["CASAS_DECIMAIS"] = "2";
        v["CASAS_DECIMAIS_UNITARIO"] = "2";
        v["INDICE_BALANCA"] = "7";
        v["TP_EMISSAO"] = "1";
        for (const char* f : {"INDICE_GER_OS", "INDICE_GER_ORCAMENTO", "INDICE_GER_MESA"}) v[f] = "1";
        return v;
    }
    std::string negado_;
};

TEST(StationRules, ControlsMapToColumnsAndBack) {
    struct Caso {
        // Picks the branch in the loop below, that is, which pair of functions is checked; a name
        // without its own branch falls to the ficha one.
        const char* regra;
        int item;
        std::string coluna;
    };
    // Each control's list position, its stored value, and the way back.
    const Caso casos[] = {
        {"gaveta", -1, "0"}, {"gaveta", 0, "1"}, {"gaveta", 2, "3"},
        {"casas", -1, "2"},  {"casas", 0, "2"},  {"casas", 1, "3"},
        {"porta", -1, ""},   {"porta", 0, "1"},  {"porta", 8, "9"},
        {"baud", -1, ""},    {"baud", 0, "1200"}, {"baud", 5, "38400"},
        {"ficha", 0, "S"},   {"ficha", 1, "N"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(std::string(c.regra) + " " + std::to_string(c.item));
        const std::string r = c.regra;
        if (r == "gaveta") {
            // Drawers are stored one above the list position, and no selection (-1) is stored as
            // 0. So item 2 gives 3, and 3 gives item 2 again.
            EXPECT_EQ(std::to_string(st::GavetaDoItem(c.item)), c.coluna);
            EXPECT_EQ(st::ItemDaGaveta(std::stoi(c.coluna)), c.item);
        } else if (r == "casas") {
            EXPECT_EQ(std::to_string(st::CasasDoItem(c.item)), c.coluna);
            // Items -1 and 0 are both stored as "2", so the way back can only give 0. Checking it
            // for -1 would fail, hence the guard.
            if (c.item >= 0) {
                EXPECT_EQ(st::ItemDasCasas(c.coluna), c.item);
            }
        } else if (r == "porta") {
            // Unlike the drawer, no selection is kept as empty text and not as "0"; item 8 gives
            // "9" and back.
            EXPECT_EQ(st::PortaBalancaDoItem(c.item), c.coluna);
            EXPECT_EQ(st::ItemDaPortaBalanca(c.coluna), c.item);
        } else if (r == "baud") {
            EXPECT_EQ(st::BaudDoItem(c.item), c.coluna);
            EXPECT_EQ(st::ItemDoBaud(c.coluna), c.item);
        } else {
            EXPECT_EQ(st::FichaDoItem(c.item), c.coluna);
            EXPECT_EQ(st::ItemDaFicha(c.coluna), c.item);
        }
    }
    // From here, values outside the round trips. Text that matches no list entry, empty or
    // unknown, must come back as -1, the position for no selection.
    EXPECT_EQ(st::ItemDasCasas(""), -1);
    EXPECT_EQ(st::ItemDoBaud("115200"), -1);
    // No selection is stored as "N", just as item 1 is, so this direction loses the difference and
    // is not in the round-trip table.
    EXPECT_EQ(st::FichaDoItem(-1), "N");
    EXPECT_EQ(st::ItemDaFicha(""), -1);
    EXPECT_EQ(st::ItemDaPortaImpressora("COM2"), 1);
    EXPECT_EQ(st::ItemDaPortaImpressora("LPT1"), -1);
    // An empty date with a blank time counts as no date-time at all, and the result must be empty,
    // without a stray space between the parts.
    EXPECT_EQ(st::DataHoraSB("", " "), "");
    EXPECT_EQ(st::DataHoraSB("05/03/2024", "14:30:15"), "05/03/2024 14:30:15");
    const auto s = st::SeparaDataHoraSB("05/03/2024 14:30:15");
    EXPECT_EQ(s.data, "05/03/2024");
    EXPECT_EQ(s.hora, "14:30:15");
    EXPECT_EQ(st::SeparaDataHoraSB("").data, "");
    // The text has the right shape but the day does not exist, so the check has to go by the
    // calendar. The empty time does not excuse the bad date.
    EXPECT_THROW(st::DataHoraSB("31/02/2024", ""), std::exception);
}

TEST_F(Stations, SavesEveryColumnAndReadsItBack) {
    st::Caixas caixas(db(), 1);
    auto v = Estacao();
    // Blanks only and padded texts go in on purpose: values are trimmed before they are stored,
    // and what is empty after trimming becomes NULL.
    v["R01_MARCA_ECF"] = "  ";  // empty: NULL
    v["IP_SERVIDOR_TEF"] = " 10.0.0.5 ";
    v["LINHA1"] = "  VOLTE SEMPRE  ";
    ASSERT_TRUE(caixas.Gravar(true, "2", v).ok);
    // All expected values stand in the WHERE, so a count of 1 means the single row meets every one
    // of them. INTERVALO_RECEBE is the exception among the blank columns: it must become 0 and not
    // NULL.
    EXPECT_EQ(Conta("SELECT COUNT(*) FROM CAIXA WHERE COD_CAI = 2 AND COD_EMP = 1 AND R01_MARCA_ECF IS NULL"
                    " AND R01_DATAHORA_SB IS NULL AND PORTA_BALANCA IS NULL AND BAUD_BALANCA IS NULL"
                    " AND INTERVALO_RECEBE = 0 AND IP_SERVIDOR_TEF = '10.0.0.5' AND LINHA1 = 'VOLTE SEMPRE'"),
              1);
    // Read and saved again unchanged: NULL stays NULL, a date-time stays the same.
    auto lido = caixas.Ler(2);
    // Stops the test here if the station was not found, since the lines below dereference the
    // result.
    ASSERT_TRUE(lido);
    EXPECT_EQ((*lido)["R01_DATAHORA_SB"], "");
    ASSERT_TRUE(caixas.Gravar(false, "2", *lido).ok);
    // Reading gives "" for NULL, and saving that "" must give NULL again; otherwise opening and
    // saving a station would change it.
    EXPECT_EQ(Conta("SELECT COUNT(*) FROM CAIXA WHERE COD_CAI = 2 AND R01_DATAHORA_SB IS NULL"), 1);
    (*lido)["R01_DATAHORA_SB"] = st::DataHoraSB("05/03/2024", "14:30:15");
    ASSERT_TRUE(caixas.Gravar(false, "2", *lido).ok);
    auto outra = caixas.Ler(2);
    EXPECT_EQ((*outra)["R01_DATAHORA_SB"], "05/03/2024 14:30:15");
    // Saves exactly what was read, so the text form that Ler gives must be one Gravar takes back.
    // A day and month swapped in one direction would turn 05/03 into 03/05 here.
    ASSERT_TRUE(caixas.Gravar(false, "2", *outra).ok);
    EXPECT_EQ((*caixas.Ler(2))["R01_DATAHORA_SB"], "05/03/2024 14:30:15");
}

TEST_F(Stations, RefusedSavesAndDeletes) {
    st::Caixas caixas(db(), 1);
    struct Caso {
        const char* nome;
        bool inserindo;
        std::string codigo, coluna, valor, negado, mensagem;
    };
    // Each case breaks one thing only: an empty coluna leaves the station valid, and an empty
    // negado allows everything. Code 1 exists in the demo data, while 5 and 77 do not, so 5 could
    // be inserted but for the fault under test.
    const Caso casos[] = {
        {"code taken (the demo's station 1)", true, "1", "", "", "", "Erro ao Gravar o Caixa"},
        {"code not a number", true, "X", "", "", "", "Erro ao Gravar o Caixa"},
        {"size not a number", true, "5", "TAMANHO_DESC_CUPOM", "ab", "", "Erro ao Gravar o Caixa"},
        {"no right to insert", true, "5", "", "", "C016/I", common::kSemPermissao},
        {"no right to alter", false, "1", "", "", "C016/A", common::kSemPermissao},
        {"altering one that is not there", false, "77", "", "", "", "Erro ao Gravar o Caixa"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nome);
        // Set on every pass, also to empty, so a denial from one case does not carry over into the
        // next.
        negado_ = c.negado;
        auto v = Estacao();
        if (!c.coluna.empty()) v[c.coluna] = c.valor;
        const auto r = caixas.Gravar(c.inserindo, c.codigo, v);
        EXPECT_FALSE(r.ok);
        EXPECT_EQ(r.mensagem, c.mensagem);
    }
    negado_.clear();
    // Still only the demo's station: no refused insert left a row behind.
    EXPECT_EQ(Conta("SELECT COUNT(*) FROM CAIXA"), 1);
}

// One register per NFC-e series (the point of sale numbers per register within
// a series): a new register without one takes a free one, a series another
// register issues in is refused; a register of mirror sales issues none.
TEST_F(Stations, OneRegisterPerNFCeSeries) {
    st::Caixas caixas(db(), 1);
    struct Caso {
        const char* nome;
        bool inserindo;
        // A null serie leaves NFCE_SERIE out of what the loop sends, while "" sends it blank. The
        // expected results differ: left out, it is kept or numbered; blank, it is cleared.
        const char *codigo, *serie, *tipo;
        const char* mensagem;  // "" saved
        // A null pointer here means that no row may exist afterwards, as for a refused insert.
        const char* gravada;   // NFCE_SERIE afterwards, "-" NULL
    };
    // The text names the register already holding the series by its code and its DESC_CAI, so it
    // depends on the demo's station 1.
    const std::string usada = "A série 1 da NFC-e já é usada pelo caixa 1 (CAIXA 001). Cada caixa precisa de uma "
                              "série própria.";
    // The cases build on each other, so their order matters. Register 2 gets series 2, fails to
    // move to 1, then moves there with type 2. Register 3 is cleared to NULL, which counts as
    // series 0, so clearing register 2 under type 0 clashes with it and leaves 1 in place.
    // Register 3 shows as CAIXA 002 because Estacao() gives every station that name.
    const Caso casos[] = {
        {"new, none given: its number", true, "2", nullptr, "0", "", "2"},
        {"another new one", true, "3", nullptr, "1", "", "3"},
        {"new in register 1's series", true, "4", "1", "1", usada.c_str(), nullptr},
        {"altered into register 1's series", false, "2", "1", "0", usada.c_str(), "2"},
        {"mirror sales only may share it", false, "2", "1", "2", "", "1"},
        {"cleared: none", false, "3", "", "1", "", "-"},
        {"and a second one without: both would issue in series 0", false, "2", "", "0",
         "A série 0 da NFC-e já é usada pelo caixa 3 (CAIXA 002). Cada caixa precisa de uma série própria.", "1"},
        {"not sent: kept", false, "2", nullptr, "2", "", "1"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nome);
        auto v = Estacao();
        v["TP_EMISSAO"] = c.tipo;
        if (c.serie) v["NFCE_SERIE"] = c.serie;
        const auto r = caixas.Gravar(c.inserindo, c.codigo, v);
        // A save must succeed exactly when no message is expected.
        EXPECT_EQ(r.ok, *c.mensagem == '\0');
        EXPECT_EQ(r.mensagem, c.mensagem);
        if (!c.gravada) {
            EXPECT_EQ(Conta(std::string("SELECT COUNT(*) FROM CAIXA WHERE COD_CAI = ") + c.codigo), 0);
        } else {
            const auto lido = caixas.Ler(std::stoi(c.codigo));
            ASSERT_TRUE(lido);
            // A NULL column is read as "", so the "-" mark is turned into that before comparing.
            EXPECT_EQ(lido->at("NFCE_SERIE"), std::string(c.gravada) == "-" ? "" : c.gravada);
        }
    }
}

TEST_F(Stations, DeletingTakesItsIndicesAndRefusesOneInUse) {
    st::Caixas caixas(db(), 1);
    ASSERT_TRUE(caixas.Gravar(true, "2", Estacao()).ok);
    // GravaIndiceEcf refuses a group whose ECF flag is not set, so all groups are flagged before
    // one is picked.
    Exec("UPDATE GRUPO_ICMS SET ECF = 'S'");
    const int grupo = static_cast<int>(Conta("SELECT MIN(COD_GRP) FROM GRUPO_ICMS"));
    // The padding is meant: the index must be stored as "01", which the list read below confirms.
    ASSERT_TRUE(caixas.GravaIndiceEcf(2, grupo, " 01 ", "01T1800").ok);
    ASSERT_TRUE(caixas.GravaIndiceForma(2, 1, "01", "DINHEIRO").ok);
    ASSERT_EQ(caixas.IndicesEcf(2).size(), 1u);
    EXPECT_EQ(caixas.IndicesEcf(2)[0].indice, "01");
    ASSERT_EQ(caixas.IndicesForma(2).size(), 1u);
    EXPECT_EQ(caixas.IndicesForma(2)[0].descricao, "DINHEIRO");
    // Station 1 of the demo has indices of its own that must stay.
    Exec("INSERT INTO INDICE_FORMA_PAGAMENTO (COD_CAIXA, COD_EMP, COD_FORMA, INDICE, DESCRICAO_ECF) "
         "VALUES (1, 1, 1, '01', 'DINHEIRO')");
    // Counted now and compared at the end, so the check does not depend on how many rows the demo
    // data brings.
    const auto antes = Conta("SELECT COUNT(*) FROM INDICE_FORMA_PAGAMENTO WHERE COD_CAIXA = 1");

    // A sale still names station 2: refused, nothing deleted.
    Exec("INSERT INTO VENDAS (COD_VEN, COD_EMP, COD_CAI) VALUES (990001, 1, 2)");
    auto r = caixas.Excluir(2);
    EXPECT_FALSE(r.ok);
    EXPECT_EQ(r.mensagem, common::kEmUso);
    // The station's index rows must survive the refused delete as well: it is all or nothing.
    EXPECT_EQ(Conta("SELECT COUNT(*) FROM INDICE_ECF WHERE COD_CAI = 2"), 1);
    // The sale is still there, so two reasons to refuse apply at once. The missing right has to be
    // the one reported.
    negado_ = "C016/E";
    EXPECT_EQ(caixas.Excluir(2).mensagem, common::kSemPermissao);
    negado_.clear();

    // With the sale gone and the right restored, nothing stands against the same delete any more.
    Exec("DELETE FROM VENDAS WHERE COD_VEN = 990001");
    ASSERT_TRUE(caixas.Excluir(2).ok);
    EXPECT_EQ(Conta("SELECT COUNT(*) FROM CAIXA WHERE COD_CAI = 2"), 0);
    EXPECT_EQ(Conta("SELECT COUNT(*) FROM INDICE_ECF WHERE COD_CAI = 2"), 0);
    EXPECT_EQ(Conta("SELECT COUNT(*) FROM INDICE_FORMA_PAGAMENTO WHERE COD_CAIXA = 2"), 0);
    EXPECT_EQ(Conta("SELECT COUNT(*) FROM INDICE_FORMA_PAGAMENTO WHERE COD_CAIXA = 1"), antes);
}

TEST_F(Stations, IndexEntriesAreChecked) {
    st::Caixas caixas(db(), 1);
    // Two groups that differ only in the ECF flag. Code 903 in the table below is never inserted,
    // so it stands for an unregistered group.
    Exec("INSERT INTO GRUPO_ICMS (COD_GRP, NOME_GRP, ICMS_SERVICO_GRP, ALIQUOTA_GRP, ECF) VALUES (901, 'SEM ECF', 'I', 0, 'N')");
    Exec("INSERT INTO GRUPO_ICMS (COD_GRP, NOME_GRP, ICMS_SERVICO_GRP, ALIQUOTA_GRP, ECF) VALUES (902, 'COM ECF', 'I', 0, 'S')");
    struct Caso {
        int grupo;
        std::string indice, r03, mensagem;
    };
    // Order matters for the last two: 902 is saved first, then tried again with another index and
    // R03. That it still fails shows a station holds one entry per group, whatever the index.
    const Caso grupos[] = {
        {902, "", "T1", "Digite o Índice ECF"},     {902, "01", " ", "Digite o Índice R03"},
        {903, "01", "T1", "Grupo não Cadastrado"},  {901, "01", "T1", "Grupo não usado em ECF"},
        {902, "01", "T1", ""},                      {902, "02", "T2", "Erro ao gravar"},  // already there
    };
    for (const auto& c : grupos) {
        SCOPED_TRACE(std::to_string(c.grupo) + " " + c.indice);
        const auto r = caixas.GravaIndiceEcf(1, c.grupo, c.indice, c.r03);
        EXPECT_EQ(r.ok, c.mensagem.empty());
        EXPECT_EQ(r.mensagem, c.mensagem);
    }
    // A group that is registered but not used in ECF is found with its flag off; an unregistered
    // one gives an empty result.
    EXPECT_EQ(caixas.Grupo(901)->ecf, false);
    EXPECT_FALSE(caixas.Grupo(903));
    const struct {
        int forma;
        std::string indice, descricao, mensagem;
    } formas[] = {
        {1, "", "DINHEIRO", "Digite o Índice da Forma no ECF"},
        {1, "01", "", "Digite a Descrição no ECF"},
        {999, "01", "X", "Forma de Pagamento não Cadastrada"},
        {1, "01", "DINHEIRO", ""},
    };
    for (const auto& c : formas) {
        SCOPED_TRACE(c.forma);
        // A successful save has an empty message, so comparing messages covers both outcomes.
        EXPECT_EQ(caixas.GravaIndiceForma(1, c.forma, c.indice, c.descricao).mensagem, c.mensagem);
    }
    ASSERT_TRUE(caixas.ExcluiIndiceEcf(1, 902).ok);
    ASSERT_TRUE(caixas.ExcluiIndiceForma(1, 1).ok);
    EXPECT_TRUE(caixas.IndicesEcf(1).empty());
    EXPECT_TRUE(caixas.IndicesForma(1).empty());
}

// ---- print locations ----

TEST_F(Stations, StandardLocationsAreSeededOnceAboveTheHighestCode) {
    // The highest code belongs to another company on purpose: codes run across all companies, so
    // company 1 gets 51 and 52, not 1 and 2.
    Exec("INSERT INTO REST_LOCAIS_IMP (COD, COD_EMP, DESCRICAO) VALUES (50, 7, 'BAR')");
    Exec("UPDATE PRODUTO SET ALERTA_COPA = 'S' WHERE COD_PRO = 2701");
    // Product 2701 now asks for both locations and 2702 for the kitchen only, which gives 1 + 2 =
    // 3 links in the counts below.
    Exec("UPDATE PRODUTO SET ALERTA_COZINHA = 'S' WHERE COD_PRO IN (2701, 2702)");
    // Already linked to a COPA of company 1 that is made below: no second row.
    EXPECT_EQ(st::SemeiaLocaisPadrao(db(), 1), 2);
    EXPECT_EQ(Conta("SELECT COUNT(*) FROM REST_LOCAIS_IMP WHERE COD_EMP = 1 AND COD > 50"), 2);
    EXPECT_EQ(Conta("SELECT COD FROM REST_LOCAIS_IMP WHERE COD_EMP = 1 AND DESCRICAO = 'COPA'"), 51);
    EXPECT_EQ(Conta("SELECT COUNT(*) FROM PRODUTO_REST_IMP WHERE COD_EMP = 1 AND COD_LOCAL = 51"), 1);
    EXPECT_EQ(Conta("SELECT COUNT(*) FROM PRODUTO_REST_IMP WHERE COD_EMP = 1 AND COD_LOCAL = 52"), 2);
    EXPECT_EQ(st::SemeiaLocaisPadrao(db(), 1), 0);
    EXPECT_EQ(Conta("SELECT COUNT(*) FROM REST_LOCAIS_IMP WHERE COD_EMP = 1"), 2);
    EXPECT_EQ(Conta("SELECT COUNT(*) FROM PRODUTO_REST_IMP"), 3);
    // RDB$GENERATORS is Firebird's own list of generators; seeding must not leave one of this name
    // in the database.
    EXPECT_EQ(Conta("SELECT COUNT(*) FROM RDB$GENERATORS WHERE RDB$GENERATOR_NAME = 'GEN_TMPLOCAL_ID'"), 0);

    // A standard location deleted comes back with a new code, its products linked again.
    Exec("DELETE FROM PRODUTO_REST_IMP WHERE COD_LOCAL = 51");
    Exec("DELETE FROM REST_LOCAIS_IMP WHERE COD = 51");
    EXPECT_EQ(st::SemeiaLocaisPadrao(db(), 1), 1);
    // The highest code is 52 by now, so the new one is 53; the gap at 51 is not filled.
    EXPECT_EQ(Conta("SELECT COD FROM REST_LOCAIS_IMP WHERE COD_EMP = 1 AND DESCRICAO = 'COPA'"), 53);
    EXPECT_EQ(Conta("SELECT COUNT(*) FROM PRODUTO_REST_IMP WHERE COD_LOCAL = 53"), 1);
}

TEST_F(Stations, TwoStationsSeedingTogetherNeitherFailNorDouble) {
    Exec("UPDATE PRODUTO SET ALERTA_COPA = 'S', ALERTA_COZINHA = 'S'");
    // Every product is flagged for both locations, so each company must end with two links per
    // product.
    const auto produtos = Conta("SELECT COUNT(*) FROM PRODUTO");
    // Each round uses a company not seeded before, 10 to 14, so both threads again find nothing
    // there and the race is run five times.
    for (int rodada = 0; rodada < 5; ++rodada) {
        SCOPED_TRACE(rodada);
        const int empresa = 10 + rodada;
        std::atomic<int> falhas{0}, criados{0};
        // Each thread opens a connection of its own, as two stations would. Exceptions are caught
        // and counted inside, because one that leaves a std::thread ends the whole process. The
        // counters are atomic since both threads write them.
        auto estacao = [&] {
            try {
                pdb::Database outra(temp().Settings());
                outra.Open();
                criados += st::SemeiaLocaisPadrao(outra, empresa);
            } catch (const std::exception&) {
                ++falhas;
            }
        };
        std::thread a(estacao), b(estacao);
        a.join();
        b.join();
        EXPECT_EQ(falhas.load(), 0);
        // The sum over both threads: it does not matter which one created the locations, only that
        // together they made each once.
        EXPECT_EQ(criados.load(), 2);
        EXPECT_EQ(Conta("SELECT COUNT(*) FROM REST_LOCAIS_IMP WHERE COD_EMP = :E", {{"E", empresa}}), 2);
        EXPECT_EQ(Conta("SELECT COUNT(*) FROM PRODUTO_REST_IMP WHERE COD_EMP = :E", {{"E", empresa}}), 2 * produtos);
    }
}

TEST_F(Stations, LocationSavesAndDeletes) {
    st::LocaisImpressao locais(db(), 1);
    // Gives company 1 its COPA and COZINHA, which the duplicate-name cases need. Company 2 is not
    // seeded, so its own COPA can still be added.
    st::SemeiaLocaisPadrao(db(), 1);
    st::LocaisImpressao outra(db(), 2);
    struct Caso {
        const char* nome;
        st::LocaisImpressao* onde;
        st::LocalImpressao local;
        std::string mensagem;
    };
    // Must be read before the cases run: until then only company 1 has a COPA, and the query does
    // not name a company.
    const int copa = static_cast<int>(Conta("SELECT COD FROM REST_LOCAIS_IMP WHERE DESCRICAO = 'COPA'"));
    // Code 0 adds a location and any other code alters that one. A printer is required with "NAO"
    // but not with "SIM", and a blank one counts as none. The name check has to skip the row being
    // saved, or the last case would clash with itself.
    const Caso casos[] = {
        {"same name, same company", &locais, {0, "COPA", "SIM", ""}, st::kLocalDuplicado},
        {"a quote in the name is only text", &locais, {0, "BAR' OR ''='", "SIM", ""}, ""},
        {"same name, other company", &outra, {0, "COPA", "SIM", ""}, ""},
        {"no printer without the monitor", &locais, {0, "CHURRASQUEIRA", "NAO", " "}, st::kSelecioneImpressora},
        {"with a printer", &locais, {0, "CHURRASQUEIRA", "NAO", "EPSON"}, ""},
        {"renamed onto another", &locais, {copa, "COZINHA", "SIM", ""}, st::kLocalDuplicado},
        {"its own name kept", &locais, {copa, "COPA", "NAO", "EPSON"}, ""},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nome);
        const auto r = c.onde->Gravar(c.local);
        EXPECT_EQ(r.mensagem, c.mensagem);
        if (c.mensagem.empty()) {
            EXPECT_GT(r.codigo, 0);
        }
    }
    // The two seeded ones plus the quoted name and CHURRASQUEIRA; company 2's COPA is not counted.
    EXPECT_EQ(Conta("SELECT COUNT(*) FROM REST_LOCAIS_IMP WHERE COD_EMP = 1"), 4);
    EXPECT_EQ(Conta("SELECT COUNT(*) FROM REST_LOCAIS_IMP WHERE COD = :C AND IMPRESSORA = 'EPSON'", {{"C", copa}}), 1);

    // A product linked to the location makes it in use, so the delete is refused until the link is
    // removed.
    Exec("INSERT INTO PRODUTO_REST_IMP (COD_EMP, COD_PRO, COD_LOCAL) VALUES (1, 2701, :C)", {{"C", copa}});
    EXPECT_EQ(locais.Excluir(copa).mensagem, st::kLocalEmUso);
    Exec("DELETE FROM PRODUTO_REST_IMP");
    ASSERT_TRUE(locais.Excluir(copa).ok);
    EXPECT_EQ(Conta("SELECT COUNT(*) FROM REST_LOCAIS_IMP WHERE COD = :C", {{"C", copa}}), 0);
    // The network printer, whose name begins with two backslashes, is left out, and an empty
    // choice is put in front.
    EXPECT_EQ(st::ImpressorasOferecidas({"EPSON", "\\\\SERVIDOR\\HP", "PDF"}),
              (std::vector<std::string>{"", "EPSON", "PDF"}));
}

// ---- quick keys ----

TEST_F(Stations, QuickKeyGroupsAndTheirProducts) {
    st::TeclasAtalho teclas(db());
    ASSERT_TRUE(teclas.GravaGrupo(true, "Q", "BEBIDAS").ok);
    // The flag true means insert, so an existing key is refused and not overwritten; with false
    // the same key is renamed.
    EXPECT_EQ(teclas.GravaGrupo(true, "Q", "OUTRA").mensagem, st::kErroGravarGrupo);
    ASSERT_TRUE(teclas.GravaGrupo(false, "Q", "REFRIGERANTES").ok);
    struct Caso {
        std::string numero, produto;
        bool ok;
    };
    // The refused product "x" must leave slot 2 free, since the last case fills it. Two saves
    // succeed, in slots 1 and 2, which is what the list is checked for afterwards.
    const Caso casos[] = {
        {"1", "2701", true}, {"1", "2702", false},  // slot taken
        {"A", "2702", false}, {"2", "x", false}, {"12", "2702", false}, {"2", "2702", true},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.numero + " " + c.produto);
        const auto r = teclas.GravaTecla("Q", c.numero, c.produto);
        EXPECT_EQ(r.ok, c.ok);
        if (!c.ok) {
            EXPECT_EQ(r.mensagem, st::kErroGravarTecla);
        }
    }
    const auto lista = teclas.Teclas("Q");
    ASSERT_EQ(lista.size(), 2u);
    EXPECT_EQ(lista[1].numero, 2);
    EXPECT_EQ(lista[1].codPro, 2702);
    EXPECT_TRUE(teclas.Produto(2701));
    // The product row itself stays; only its unit code now points nowhere, and that alone must
    // make the lookup come back empty.
    Exec("UPDATE PRODUTO SET CODIGO_UNIDADE_SAIDA = 999 WHERE COD_PRO = 2702");
    EXPECT_FALSE(teclas.Produto(2702));  // its unit is not registered
    EXPECT_FALSE(teclas.Produto(123456));

    negado_ = "C1031/E";
    EXPECT_EQ(teclas.ExcluiGrupo("Q").mensagem, common::kSemPermissao);
    negado_.clear();
    ASSERT_TRUE(teclas.ExcluiGrupo("Q").ok);
    EXPECT_EQ(Conta("SELECT COUNT(*) FROM GRUPO_TECLAS"), 0);
    // Deleting the group has to take its keys along, or they would be left without a group.
    EXPECT_EQ(Conta("SELECT COUNT(*) FROM GRUPO_TECLAS_DETALHES"), 0);
}

// ---- fuel station ----

TEST_F(Stations, FuelTanksAndPumpsAreNumberedPerCompanyAndEachSaveCommits) {
    st::Postos um(db(), 1), dois(db(), 2);
    // Seen from another connection at once: no save waits for the form to close.
    pdb::Database outra(temp().Settings());
    outra.Open();
    // Counts through the second connection, which cannot see uncommitted rows, so each count also
    // proves that the save was committed.
    auto conta = [&outra](const std::string& sql) { return pdb::QueryInt(outra, sql); };
    struct Caso {
        st::Postos* onde;
        int esperado;
    };
    // Company 2 is put between saves of company 1: it must start at 1, and company 1 must then go
    // on with 3. Code 0 asks for a new number, and the number given is returned.
    for (const Caso& c : {Caso{&um, 1}, Caso{&um, 2}, Caso{&dois, 1}, Caso{&um, 3}}) {
        SCOPED_TRACE(c.esperado);
        EXPECT_EQ(c.onde->GravaTanque({0, "2701", "", "15000,5", "100"}), c.esperado);
        EXPECT_EQ(c.onde->GravaBomba({0, "S1", "FAB", "M", 0, "L1", "05/03/24"}), c.esperado);
    }
    EXPECT_EQ(conta("SELECT COUNT(*) FROM POSTO_TANQUES WHERE COD_EMP = 1"), 3);
    // The two-digit year is read as 2024 and the day comes first: 05/03/24 is stored as 5 March.
    EXPECT_EQ(conta("SELECT COUNT(*) FROM POSTO_BOMBAS WHERE COD_EMP = 1 AND DT_APLICACAO = '2024-03-05'"), 3);
    const auto tanques = um.Tanques();
    ASSERT_EQ(tanques.size(), 3u);
    EXPECT_EQ(tanques[0].produto, "ARROZ BRANCO 5KG");
    EXPECT_EQ(um.Bombas()[0].aplicacao, "05/03/24");
    // Altered in place, by its number.
    EXPECT_EQ(um.GravaTanque({2, "2702", "", "900", ""}), 2);
    EXPECT_EQ(conta("SELECT COD_PRO FROM POSTO_TANQUES WHERE COD_EMP = 1 AND COD_TAQ = 2"), 2702);

    // With nullopt the nozzle is new. The second save differs in its tank but is refused all the
    // same, so within a company the nozzle number alone must be unique.
    um.GravaBico({"1", "1", "A1", "3", "3", "2"}, std::nullopt);
    EXPECT_THROW(um.GravaBico({"1", "2", "A2", "3", "3", "2"}, std::nullopt), std::exception);  // the key twice
    EXPECT_THROW(um.GravaBico({"", "2", "A2", "3", "3", "2"}, std::nullopt), std::exception);   // no nozzle number
    EXPECT_THROW(um.GravaBico({"2", "", "A2", "3", "3", "2"}, std::nullopt), std::exception);   // no tank
    // The pair names the row by its numbers before the edit, which is needed because the tank is
    // itself being changed, from 1 to 2.
    um.GravaBico({"1", "2", "B1", "2", "3", "2"}, std::make_pair(1, 1));
    EXPECT_EQ(conta("SELECT COD_TAQ FROM POSTO_BICOS WHERE COD_EMP = 1 AND CODIGO_BICO = 1"), 2);
    EXPECT_THROW(um.GravaBomba({0, "", "", "", -1, "", "31/02/24"}), std::exception);

    EXPECT_FALSE(um.LeConcentrador());
    um.GravaConcentrador({1, 0, "COM3", "", "9600"});
    um.GravaConcentrador({1, 1, "4001", "10.0.0.7", ""});
    // The second save must leave the speed as NULL, not as an empty text or the 9600 saved before
    // it.
    EXPECT_EQ(conta("SELECT COUNT(*) FROM POSTO_CONFIG WHERE TIPO_COMUNICAO = 1 AND VELOCIDADE IS NULL"), 1);
    EXPECT_EQ(um.LeConcentrador()->ip, "10.0.0.7");
    // Company 2 has no settings saved yet, so this would be an insert and needs that right. Here a
    // refusal is thrown, not returned as a message.
    negado_ = "C2/I";
    EXPECT_THROW(dois.GravaConcentrador({0, 0, "COM1", "", "9600"}), std::exception);
    negado_.clear();
}

}  // namespace
