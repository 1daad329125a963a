// The conference report and the surcharges consult on a database made from
// db/: change negated only for "TROCO", cancelled sales out of the
// conference but in the surcharges, the advances only on demand (their text
// and the null form as "DINHEIRO"); the conference form rendered to PDF and
// read back with pdftotext, its box kept in the settings file, both forms
// refused without their right.
#include <backoffice/sales/rel_conferencia.h>
#include <backoffice/sales/rel_conferencia_form.h>
#include <common/dialog.h>
#include <common/register_forms.h>
#include <db/testing/temp_database.h>
#include <platform/db/query.h>
#include <platform/report/render.h>
#include <platform/sys/datetime.h>
#include <platform/sys/ini.h>
#include <platform/sys/paths.h>
#include <platform/ui/testing/uitest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>

namespace {

namespace v = backoffice::sales;
namespace ui = platform::ui;
namespace pdb = platform::db;
namespace r = backoffice::reports;
using platform::sys::Currency;
using platform::sys::EncodeDate;

std::string Executa(const std::string& cmd) {
    std::string out;
    std::unique_ptr<FILE, int (*)(FILE*)> p(::popen(cmd.c_str(), "r"), ::pclose);
    char buf[4096];
    for (size_t n; p && (n = fread(buf, 1, sizeof buf, p.get())) > 0;) out.append(buf, n);
    return out;
}

class ConferenciaDb : public ui::testing::UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        ::setenv("MV_HOME", home.Path().c_str(), 1);
        common::DefineVerificaAcesso([this](std::string_view, std::string_view) { return permite; });
        for (const char* sql : {
                 "INSERT INTO CLIENTE (COD_CLI, NOME_CLI) VALUES (1, 'MARIA')",
                 "INSERT INTO TIPO_VENDA (COD_TPV, NOME_TPV) VALUES (1, 'A VISTA')",
                 "INSERT INTO TIPO_VENDA (COD_TPV, NOME_TPV) VALUES (2, 'HOSPEDAGEM')",
                 "INSERT INTO FORMAS_PAGAMENTO (CODIGO, DESCRICAO, TIPO) VALUES (1, 'DINHEIRO', 'DN')",
                 "INSERT INTO FORMAS_PAGAMENTO (CODIGO, DESCRICAO, TIPO) VALUES (2, 'TROCO', 'TR')",
                 "INSERT INTO FORMAS_PAGAMENTO (CODIGO, DESCRICAO, TIPO) VALUES (3, 'TROCO CH', 'CH')",
                 "INSERT INTO VENDAS (COD_VEN, COD_EMP, COD_CAI, DATA_VEN, COD_USU, COD_CLI, COD_TPV, TOTAL_VEN,"
                 " ACRESCIMO_VEN, CANCELADA_VEN, CUPOM_FISCAL_VEN, COD_CONTA) VALUES (1, 1, 1, '2026-12-05', 1, 1, 2,"
                 " 40, 0, 0, 301, 9)",
                 "INSERT INTO VENDAS (COD_VEN, COD_EMP, COD_CAI, DATA_VEN, COD_USU, COD_CLI, COD_TPV, TOTAL_VEN,"
                 " ACRESCIMO_VEN, CANCELADA_VEN, CUPOM_FISCAL_VEN) VALUES (2, 1, 1, '2026-12-05', 1, 1, 1, 20, 2.5, 0,"
                 " 302)",
                 "INSERT INTO VENDAS (COD_VEN, COD_EMP, COD_CAI, DATA_VEN, COD_USU, COD_CLI, COD_TPV, TOTAL_VEN,"
                 " ACRESCIMO_VEN, CANCELADA_VEN) VALUES (3, 1, 1, '2026-12-06', 1, 1, 1, 70, 4, 1)",
                 "INSERT INTO VENDAS (COD_VEN, COD_EMP, COD_CAI, DATA_VEN, COD_USU, COD_CLI, COD_TPV, TOTAL_VEN,"
                 " ACRESCIMO_VEN, CANCELADA_VEN) VALUES (4, 2, 1, '2026-12-06', 1, 1, 1, 500, 10, 0)",
                 "INSERT INTO VENDAS_FORMAS_PAGAMENTO (COD_VENDA, COD_FORMA, VALOR) VALUES (1, 1, 50)",
                 "INSERT INTO VENDAS_FORMAS_PAGAMENTO (COD_VENDA, COD_FORMA, VALOR) VALUES (1, 2, 10)",
                 "INSERT INTO VENDAS_FORMAS_PAGAMENTO (COD_VENDA, COD_FORMA, VALOR) VALUES (2, 3, 20)",
                 "INSERT INTO VENDAS_FORMAS_PAGAMENTO (COD_VENDA, COD_FORMA, VALOR) VALUES (3, 1, 70)",
                 "INSERT INTO MESAS_ADICIONAIS (COD, COD_EMP, DESCRICAO) VALUES (1, 1, '104')",
                 "INSERT INTO CONTA_CLIENTE (CODIGO, CONTA, COD_EMP, COD_CAI, COO_VENDA) VALUES (9, 1, 1, 1, 301)",
                 "INSERT INTO ADIANTAMENTO_CONTA_CLIENTE (CODIGO, ORDEM, VALOR, DESCRICAO, FORMASPAGTO, DATA) VALUES"
                 " (9, 1, 25, 'SINAL', 'CARTAO', '2026-12-01')",
                 "INSERT INTO ADIANTAMENTO_CONTA_CLIENTE (CODIGO, ORDEM, VALOR, DESCRICAO, FORMASPAGTO, DATA) VALUES"
                 " (9, 2, 5, 'EXTRA', NULL, '2026-12-02')",
             })
            Sql(sql);
    }
    void TearDown() override {
        r::DefineApresentacao({});
        common::DefineVerificaAcesso({});
        ::unsetenv("MV_HOME");
        UiTest::TearDown();
    }
    void Sql(const std::string& s) {
        pdb::Transaction t(tdb.Db());
        t.StartTransaction();
        pdb::Query q(tdb.Db(), t);
        q.SetSQL(s);
        q.ExecSQL();
        t.Commit();
    }
    std::vector<std::string> Linhas(const r::ConsultaRelatorio& c, std::vector<const char*> colunas) {
        pdb::Transaction t(tdb.Db());
        t.StartTransaction();
        pdb::Query q(tdb.Db(), t);
        c.Aplica(q);
        q.Open();
        std::vector<std::string> out;
        for (; !q.Eof(); q.Next()) {
            std::string l;
            for (const char* col : colunas) l += (l.empty() ? "" : " ") + q.FieldByName(col).DisplayText();
            out.push_back(l);
        }
        t.Commit();
        return out;
    }
    v::OpcoesRelConferencia Dezembro() const {
        v::OpcoesRelConferencia o;
        o.inicio = EncodeDate(2026, 12, 1);
        o.fim = EncodeDate(2026, 12, 31);
        o.codEmp = 1;
        return o;
    }
    bool permite = true;
    platform::sys::TempFolder home{"mvconferencia"};
    db::testing::TempDatabase tdb{false};
};

TEST_F(ConferenciaDb, TrocoNegativoEAdiantamentos) {
    auto o = Dezembro();
    auto rel = v::MontaRelConferencia(o);
    EXPECT_EQ(Linhas(rel.vendas, {"COD_VEN", "QUARTO", "TOTAL_VEN"}),
              (std::vector<std::string>{"1 104 40", "2  20"}));  // the cancelled sale 3 is out
    EXPECT_EQ(Linhas(rel.formasPagto, {"DESCRICAO", "TOTAL"}),
              (std::vector<std::string>{"DINHEIRO: 50", "TROCO: -10", "TROCO CH: 20"}));
    EXPECT_EQ(Linhas(rel.formas, {"FORMA", "TOTAL"}), (std::vector<std::string>{"A VISTA 20", "HOSPEDAGEM 40"}));
    EXPECT_TRUE(Linhas(rel.adiantamento, {"CODIGO"}).empty()) << "advances only on demand";
    EXPECT_TRUE(Linhas(rel.totAdiantamento, {"FORMASPAGTO"}).empty());
    o.adiantamento = true;
    rel = v::MontaRelConferencia(o);
    EXPECT_EQ(Linhas(rel.adiantamento, {"TEXTO"}),
              (std::vector<std::string>{"* Adiantamento no valor de R$ 25.00 em CARTAO",
                                        "* Adiantamento no valor de R$ 5.00 em "}));
    EXPECT_EQ(Linhas(rel.totAdiantamento, {"FORMASPAGTO", "TOTAL"}),
              (std::vector<std::string>{"CARTAO 25", "DINHEIRO 5"}));
    o.codTpv = 1;
    EXPECT_EQ(Linhas(v::MontaRelConferencia(o).vendas, {"COD_VEN"}), (std::vector<std::string>{"2"}));
}

TEST_F(ConferenciaDb, AcrescimosContamACancelada) {
    pdb::Transaction t(tdb.Db());
    t.StartTransaction();
    pdb::Query q(tdb.Db(), t);
    v::AbreAcrescimos(q, EncodeDate(2026, 12, 1), EncodeDate(2026, 12, 31), 1);
    EXPECT_EQ(v::TotalAcrescimos(q), Currency::FromString("6,5"));  // 2,5 + 4 of the cancelled sale
    v::AbreAcrescimos(q, EncodeDate(2026, 12, 1), EncodeDate(2026, 12, 31), 0);
    EXPECT_EQ(v::TotalAcrescimos(q), Currency::FromString("16,5"));
    q.Close();
    t.Commit();

    v::TFrmConsAcrescimos f(nullptr, tdb.Db(), 1);
    f.Show();
    f.EdtDataIni->SetDate(EncodeDate(2026, 12, 1));
    f.BtnOK->Click();
    EXPECT_EQ(f.LblTotal->Caption(), "6,50");
    permite = false;
    f.CheckEmp->SetChecked(true);
    f.BtnOK->Click();
    EXPECT_EQ(Messages().Last().text, "Você não tem permissão para efetuar esta operação.");
    EXPECT_EQ(f.LblTotal->Caption(), "6,50");
}

TEST_F(ConferenciaDb, FormularioImprimeEGuardaACaixa) {
    if (Executa("command -v pdftotext").empty()) GTEST_SKIP() << "pdftotext is not installed";
    const std::filesystem::path src = std::string(std::getenv("MV_SOURCE_DIR")) + "/Report/Hotel";
    std::filesystem::create_directories(home.File("Report/Hotel"));
    int mostrados = 0;
    r::DefineApresentacao([&](const platform::report::PreparedReport& p, r::SaidaRelatorio, const std::string&) {
        platform::report::exportPdf(p, home.File("rel.pdf"));
        ++mostrados;
    });
    const std::string ini = home.File("dovuzazodav.ini");
    auto roda = [&](bool adiantamento) {
        auto f = std::make_unique<v::TFrmRelConferencia>(
            nullptr, tdb.Db(), r::ContextoRelatorio{tdb.Db().DefaultTransaction(), "HOTEL DEMO"}, 1, ini);
        f->Show();
        f->EdtDataIni->SetDate(EncodeDate(2026, 12, 1));
        f->EdtDataFim->SetDate(EncodeDate(2026, 12, 31));
        f->chkAdiantamento->SetChecked(adiantamento);
        f->BtnVis->Click();
        f->Close();
        return Executa("pdftotext -layout '" + home.File("rel.pdf") + "' - 2>/dev/null");
    };
    std::string aviso;
    OnNextModal([&aviso](ui::Form& m) {
        aviso = static_cast<common::TfrmDialog&>(m).Men->Caption();
        m.SetModalResult(ui::mrOk);
    });
    roda(false);
    EXPECT_EQ(aviso, "Arquivo Conferencia.fr3 não encontrado!");
    EXPECT_EQ(mostrados, 0);
    std::filesystem::copy_file(src / "Conferencia.fr3", home.File("Report/Hotel/Conferencia.fr3"));

    std::string t = roda(false);
    EXPECT_NE(t.find("HOTEL DEMO"), std::string::npos) << t;
    EXPECT_NE(t.find("TROCO:"), std::string::npos) << t;
    EXPECT_NE(t.find("-10,00"), std::string::npos) << t;
    EXPECT_NE(t.find("R$ 60,00"), std::string::npos) << t;
    EXPECT_EQ(t.find("Adiantamento no valor"), std::string::npos) << t;
    EXPECT_EQ(platform::sys::TIniFile(ini).ReadString("PosicaoCombobox", "FrmRelConferencia.chkAdiantamento"), "0");

    t = roda(true);
    EXPECT_NE(t.find("* Adiantamento no valor de R$ 25.00 em CARTAO"), std::string::npos) << t;
    EXPECT_EQ(platform::sys::TIniFile(ini).ReadString("PosicaoCombobox", "FrmRelConferencia.chkAdiantamento"), "-1");
    // The next show reads it back.
    v::TFrmRelConferencia g(nullptr, tdb.Db(), r::ContextoRelatorio{tdb.Db().DefaultTransaction(), "HOTEL DEMO"}, 1,
                            ini);
    g.Show();
    EXPECT_TRUE(g.chkAdiantamento->Checked());
    permite = false;
    g.BtnVis->Click();
    EXPECT_EQ(mostrados, 2);
    EXPECT_EQ(Messages().Last().text, "Você não tem permissão para efetuar esta operação.");
}

}  // namespace
