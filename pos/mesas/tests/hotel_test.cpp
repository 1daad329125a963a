// The hotel's data on a database made from db/: rooms free for a period,
// the reservation list and its cancelling, the check-in's search and what a
// check-in carries into the stay, guests, past stays and the settings.
#include "pos/mesas/demo_mesas.h"
#include "pos/mesas/hotel.h"

#include <db/create_database.h>
#include <db/testing/temp_database.h>
#include <platform/db/lookup.h>
#include <platform/db/query.h>
#include <platform/db/transaction.h>
#include <platform/sys/datetime.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace pos::mesas {
namespace {

namespace pdb = platform::db;
namespace sys = platform::sys;

Currency C(const char* s) { return Currency::FromString(s); }

// Googletest builds a new fixture for each test, so every test starts on its own database and may
// change rooms and accounts freely.
class Hotel : public ::testing::Test {
protected:
    // The order matters: the scripts and the demo data must be in before the UPDATE, which would
    // otherwise match no product 2703. A skip here also keeps the test body from running.
    void SetUp() override {
        if (!std::getenv("MV_SOURCE_DIR")) GTEST_SKIP() << "MV_SOURCE_DIR is not set";
        ::db::RunDemoScripts(tdb.Db(), {"demo/0010_cfop.sql", "demo/0011_secoes_fabricantes.sql", "demo/0012_tipos_es.sql",
                                        "demo/0013_fornecedores_clientes.sql", "demo/0014_venda.sql", "demo/0020_produtos.sql",
                                        "demo/0055_mesas.sql"});
        GravaDadosDemoMesas(tdb.Db());
        // Type Q is what lets ProdutosQuarto offer 2703; the settings test expects exactly one
        // such product.
        Sql("UPDATE PRODUTO SET TIPO_PRODUCAO = 'Q' WHERE COD_PRO = 2703");
    }
    std::int64_t Int(const std::string& sql, const pdb::Binds& b = {}) { return pdb::QueryInt(tdb.Db(), sql, b, -1); }
    // Commits in a transaction of its own, so the services, which open theirs later, see the
    // change.
    void Sql(const std::string& sql) {
        pdb::Transaction tr(tdb.Db());
        pdb::TransactionScope sc(tr);
        pdb::Query q(tdb.Db(), tr);
        q.SetSQL(sql);
        q.ExecSQL();
        sc.Commit();
    }
    // Days of one fixed month, at 14:00 unless another hour is given; the hour decides the cases
    // where one stay ends on the day another begins.
    static TDateTime Dia(int d, int h = 14) { return sys::EncodeDateTime(2026, 3, d, h, 0, 0); }
    // Books room 101 and leaves the children unset, so a check-in should show 2 adults, 0 children
    // and 1 baby. The rate of 150 is read back from the account.
    int Reserva(const char* nome, TDateTime de, TDateTime ate, int prod = 0) {
        TServicoMesas::Reserva r;
        r.quarto = 101;
        r.nome = nome;
        r.entrada = de;
        r.saida = ate;
        r.adultos = 2;
        r.bebes = 1;
        r.codProd = prod;
        r.valorQuarto = C("150");
        r.adiantamento = C("50");
        return s.Reserva_(r);
    }
    bool Livre(TDateTime de, TDateTime ate) {
        const auto q = h.QuartosDisponiveis(de, ate);
        return std::any_of(q.begin(), q.end(), [](const auto& l) { return l.cod == 101; });
    }

    // Must stay declared before s and h, which are initialised from its database.
    db::testing::TempDatabase tdb;
    TServicoMesas s{tdb.Db(), {1, 1, 1}};
    TServicoHotel h{tdb.Db(), {1, 1, 1}};
};

// With 12 to 14 booked, 10 to 20 encloses it and 13 to 15 cuts into it, so both are refused. 10 to
// 12 and 14 to 16 only touch an end, and the end is not part of the booking.
TEST_F(Hotel, DisponibilidadeEIntervaloESaidaPrevistaDoHospede) {
    Reserva("ANA", Dia(12), Dia(14));
    struct {
        int de, ate;
        bool livre;
    } casos[] = {{10, 20, false}, {13, 15, false}, {10, 12, true}, {14, 16, true}, {5, 8, true}};
    for (const auto& c : casos) EXPECT_EQ(Livre(Dia(c.de), Dia(c.ate)), c.livre) << c.de << ".." << c.ate;
    // An open stay expected to leave after the wanted entry holds the room.
    const int conta = s.AbreConta(101, std::nullopt, {}, Dia(22, 0), "N");
    // The booking ended on the 14th, so only the open stay can block here. It leaves on the 22nd
    // at 00:00: an entry on the 20th comes before that, one on the 22nd at 14:00 comes after.
    EXPECT_FALSE(Livre(Dia(20), Dia(21)));
    EXPECT_TRUE(Livre(Dia(22), Dia(23)));
    EXPECT_GT(conta, 0);
}

// The steps build on each other: cancelling BIA changes the counts that follow and is what makes
// the last search come back empty.
TEST_F(Hotel, ListaCancelaEBuscaDoCheckIn) {
    const int ana = Reserva("Ana 50%", Dia(12), Dia(14));
    const int bia = Reserva("BIA", Dia(20), Dia(22));
    // Lower case finds "Ana 50%", so the search ignores case.
    EXPECT_EQ(h.Reservas("ana", true).size(), 1u);
    // Read as a LIKE wildcard, the underscore would match the blank after "Ana" and find one row.
    EXPECT_EQ(h.Reservas("ANA_", true).size(), 0u);  // the typed text is a prefix, not a pattern
    EXPECT_EQ(h.Reservas("", true).size(), 2u);
    EXPECT_TRUE(h.CancelaReserva(bia));
    EXPECT_FALSE(h.CancelaReserva(bia));  // only a booked one
    EXPECT_EQ(h.Reservas("", true).size(), 1u);
    // With false the cancelled reservation is listed too. The ASSERT stops the test before the [0]
    // below could read an empty list.
    ASSERT_EQ(h.Reservas("", false).size(), 2u);
    EXPECT_EQ(h.Reservas("", false)[0].status, 0);
    // The check-in finds the reservation whose days hold the chosen exit date.
    EXPECT_EQ(h.ReservasDoQuarto("101", Dia(13, 12), "").size(), 1u);
    // The room is accepted as six digits or as plain "101", and the last argument is the start of
    // the guest's name.
    EXPECT_EQ(h.ReservasDoQuarto("000101", Dia(14, 12), "A").size(), 1u);
    EXPECT_EQ(h.ReservasDoQuarto("101", Dia(15, 12), "").size(), 0u);
    EXPECT_EQ(h.ReservasDoQuarto("101", Dia(13, 12), "B").size(), 0u);
    // The 21st lies inside BIA's 20 to 22, so only the cancelling can hide it.
    EXPECT_EQ(h.ReservasDoQuarto("101", Dia(21, 12), "").size(), 0u);  // cancelled
    EXPECT_GT(ana, 0);
}

// Follows one account from reservation to past stay, so the order of the steps matters: the guest
// name is checked before a customer is set, and the stay is searched for while open and again once
// closed.
TEST_F(Hotel, CheckInLevaProdutoDiariaEHospedes) {
    const int r = Reserva("ANA", Dia(12), Dia(14), 2703);
    const int conta = s.CheckIn(r, Dia(14, 12));
    // The reservation's product goes to the room's own row, while the daily rate goes to the
    // account.
    EXPECT_EQ(Int("SELECT COD_PRO FROM MESAS_ADICIONAIS WHERE COD = 101"), 2703);
    EXPECT_EQ(Int("SELECT CAST(VALOR_DIARIA AS INTEGER) FROM CONTA_CLIENTE WHERE CODIGO = :C", {{"C", conta}}), 150);
    EXPECT_EQ(Int("SELECT EXTRACT(DAY FROM DT_PREV_SAIDA) FROM CONTA_CLIENTE WHERE CODIGO = :C", {{"C", conta}}), 14);
    auto g = h.LeHospedes(conta);
    EXPECT_EQ(g.adultos, 2);
    EXPECT_EQ(g.criancas, 0);
    EXPECT_EQ(g.bebes, 1);
    g.criancas = 3;
    // The accent and the line break must both come back unchanged, since companions are kept as
    // one text.
    g.acompanhantes = "JOÃO\nMARIA";
    h.GravaHospedes(conta, g);
    EXPECT_EQ(h.LeHospedes(conta).acompanhantes, "JOÃO\nMARIA");
    EXPECT_EQ(h.LeHospedes(conta).criancas, 3);
    // An account that does not exist must raise an error instead of quietly saving nothing.
    EXPECT_THROW(h.GravaHospedes(conta + 1000, g), ErroMesas);
    // The closing report names the guest: the reservation's name without a customer, else the customer.
    EXPECT_EQ(h.DadosRelatorioFechamento(conta).nomeCli, "ANA");
    // Past stays: only closed ones of the customer in the period.
    Sql("UPDATE CONTA_CLIENTE SET COD_CLI = 1 WHERE CODIGO = " + std::to_string(conta));
    EXPECT_EQ(h.DadosRelatorioFechamento(conta).nomeCli, pdb::QueryString(tdb.Db(), "SELECT TRIM(NOME_CLI) FROM CLIENTE WHERE COD_CLI = 1"));
    // The stay is dated by the real clock, not by the March days of the reservation, so the
    // periods are built around today.
    const TDateTime hoje = sys::Date();
    EXPECT_TRUE(h.Estadias(1, hoje - 1, hoje).empty());
    // STATUS 1 closes the account, which is enough to make the same search find it; the 2 is read
    // back as its daily rates.
    Sql("UPDATE CONTA_CLIENTE SET STATUS = 1, DIARIAS_CALC = 2 WHERE CODIGO = " + std::to_string(conta));
    ASSERT_EQ(h.Estadias(1, hoje - 1, hoje).size(), 1u);
    EXPECT_EQ(h.Estadias(1, hoje - 1, hoje)[0].quarto, "000101");
    EXPECT_EQ(h.Estadias(1, hoje - 1, hoje)[0].diarias, 2);
    // A period ending yesterday leaves today's stay out, and customer 2 has none.
    EXPECT_TRUE(h.Estadias(1, hoje - 10, hoje - 1).empty());
    EXPECT_TRUE(h.Estadias(2, hoje - 1, hoje).empty());
}

// Hours left empty are shown by the settings as the closing counts them.
TEST_F(Hotel, HorasVaziasSaoAsQueOFechamentoUsa) {
    // With both hours null, the settings, the closing report and the closing data must all fall
    // back to 14:00 and 12:00. A default changed in just one of them fails here.
    Sql("UPDATE PARAMETROS SET REST_HORA_ENTRA = NULL, REST_HORA_SAI = NULL WHERE COD_EMP = 1");
    const auto c = h.LeConfig();
    const int conta = s.AbreConta(101, std::nullopt, {}, std::nullopt, "N");
    const auto r = h.DadosRelatorioFechamento(conta);
    EXPECT_EQ(r.horario, "Dás " + sys::FormatDateTime("hh:nn", c.horaEntra) + " até " + sys::FormatDateTime("hh:nn", c.horaSai));
    EXPECT_EQ(r.horario, "Dás 14:00 até 12:00");
    const auto d = s.DadosFechamentoQuarto(conta);
    EXPECT_EQ(sys::FormatDateTime("hh:nn", d.horaEntra), "14:00");
    EXPECT_EQ(sys::FormatDateTime("hh:nn", d.horaSai), "12:00");
}

// GravaConfig receives the settings as read and as edited, so the edits go into a copy and antes
// stays untouched for the comparison.
TEST_F(Hotel, ConfiguracaoGravaHorasESoOsQuartosMudados) {
    // Gives room 101 a minibar 7 to point to.
    Sql("INSERT INTO FRIGOBAR (IDFRIGOBAR, COD_EMP, DESCRICAO) VALUES (7, 1, 'FRIGOBAR A')");
    const auto antes = h.LeConfig();
    ASSERT_FALSE(antes.quartos.empty());
    ASSERT_EQ(h.Frigobares().size(), 1u);
    ASSERT_EQ(h.ProdutosQuarto().size(), 1u);
    auto nova = antes;
    nova.horaEntra = sys::EncodeTime(13, 30, 0, 0);
    nova.horaSai = sys::EncodeTime(11, 0, 0, 0);
    for (auto& q : nova.quartos)
        if (q.cod == 101) {
            q.codPro = 2703;
            q.idFrigobar = 7;
        }
    h.GravaConfig(antes, nova);
    const auto lida = h.LeConfig();
    EXPECT_EQ(sys::FormatDateTime("hh:nn", lida.horaEntra), "13:30");
    EXPECT_EQ(sys::FormatDateTime("hh:nn", lida.horaSai), "11:00");
    EXPECT_EQ(Int("SELECT IDFRIGOBAR FROM MESAS_ADICIONAIS WHERE COD = 101"), 7);
    EXPECT_EQ(Int("SELECT COD_PRO FROM MESAS_ADICIONAIS WHERE COD = 101"), 2703);
    // Counts over all rooms: one stamped row shows that the rooms left unchanged were not written
    // as restocked.
    EXPECT_EQ(Int("SELECT COUNT(*) FROM MESAS_ADICIONAIS WHERE DATA_HORA_ABASTECIMENTO IS NOT NULL"), 1);
}

}  // namespace
}  // namespace pos::mesas
