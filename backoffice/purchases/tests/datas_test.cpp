// Every date a window of the invoice area saves, typed as a day that does not
// exist: "Data Inválida", the focus on that field and nothing written (before,
// the failed conversion was ignored and the row went in dated 30/12/1899).
#include <backoffice/purchases/mapa_form.h>
#include <backoffice/purchases/nota_forms.h>
#include <backoffice/purchases/outros_forms.h>
#include <backoffice/purchases/reg_saidas_form.h>

#include "backoffice/products/tests/registros_fixture.h"

#include <platform/sys/datetime.h>

#include <functional>
#include <memory>

namespace {

namespace ui = platform::ui;
namespace bp = backoffice::purchases;

// Day and month each look right on their own; only the calendar rules the date out, so a check of
// the ranges alone would let it through.
constexpr const char* kImpossivel = "31/02/2027";

class DatasSalvas : public backoffice::testing::RegistrosTest {
protected:
    // The base goes first because the inserts need its database. The rows are the ones the windows
    // look up when their code fields are left, so that the date is the only thing wrong at the
    // save.
    void SetUp() override {
        RegistrosTest::SetUp();
        Sql("UPDATE PARAMETROS SET CODIFICACAO_FISCAL = '55', SERIE_NF = '1' WHERE COD_EMP = 1");
        Sql("INSERT INTO CFOP (COD_CFO, NOME_CFO, DESTACA_ICMS) VALUES (5102, 'VENDA', 'S')");
        Sql("INSERT INTO CLIENTE (COD_CLI, NOME_CLI, FJ_CLI, CNPJ_CLI, ESTRES_CLI) VALUES (1, 'CLIENTE SP', 'J', "
            "'33.000.167/0001-01', 'SP')");
        Sql("INSERT INTO FORNECEDOR (COD_FOR, RAZAO_FOR, CNPJ_FOR, EST_FOR) VALUES (5, 'FORNECEDOR SP', "
            "'33.000.167/0001-01', 'SP')");
        Sql("INSERT INTO TRANSPORTADORA (COD_TRA, NOME_TRA) VALUES (1, 'TRANSPORTES RAPIDO')");
        Sql("INSERT INTO TIPO_VENDA (COD_TPV, NOME_TPV, QTDPARCELAS_TPV, DIASPRIPARC_TPV, DIASENTREPARC_TPV, "
            "POSSUI_ENTRADA, PERC_ENTRADA, CODIGO_CLASSIFICACAO) VALUES (1, 'A VISTA', 0, 0, 0, 'N', 0, 1)");
        Sql("INSERT INTO LOCAIS_ESTOQUE (CODIGO, DESCRICAO) VALUES (1, 'LOJA')");
        // Type 1 is an entry and type 2 an exit; the windows below pick theirs by these codes.
        for (auto [cod, tipo] : {std::pair{1, "E"}, std::pair{2, "S"}})
            Sql("INSERT INTO TIPO_ES (COD_ES, NOME_ES, TIPO_ES, CODIGO_LOCAL_ESTOQUE, TIPO_PRECO, CFOP_ESTADO_TRIBUTADO, "
                "CONTROLA_ESTOQUE, ATUALIZA_CUSTO_ENTRADAS) VALUES (" + std::to_string(cod) + ", 'TIPO " + tipo +
                "', '" + tipo + "', 1, 'C', 5102, 'S', 'N')");
        // The movement that the "Dados Nota Fiscal" window invoices. It also means OUTRAS_SAIDAS
        // never starts empty, so that case counts its rows minus 1.
        Sql("INSERT INTO OUTRAS_SAIDAS (COD_OUTRA, DATA_OUTRA, COD_ES, COD_CLI, COD_EMP, CANCELADA, TOTAL_OUTRA) "
            "VALUES (1, CURRENT_DATE, 2, 1, 1, 0, 100)");
        ctx.codEmp = ctx.caixa = 1;
    }
    // The window shown, fields typed; the save pressed with the date field at fault.
    struct Caso {
        const char* janela;
        const char* campo;
        // Opens the window and fills in all it needs but the date. The test takes ownership of the
        // returned pointer.
        std::function<ui::Form*()> abre;
        std::function<ui::MaskEdit*(ui::Form&)> data;
        std::function<void(ui::Form&)> grava;
        const char* conta;  // what the save would write
    };
    // Casts to a reference, so a window of another class throws std::bad_cast instead of yielding
    // a null pointer.
    template <class F>
    static F& Como(ui::Form& f) { return dynamic_cast<F&>(f); }

    bp::ContextoNota ctx;
    // The windows have no owner, so this list destroys them. They use the database and must go
    // before it.
    std::vector<std::unique_ptr<ui::Form>> janelas;
};

TEST_F(DatasSalvas, DataImpossivelRecusadaSemGravar) {
    auto nota = [this]() -> ui::Form* {
        auto* f = new bp::TFrmNotaFiscal(nullptr, tdb.Db(), ctx);
        f->Show();
        // Each field gets the focus before its text, so moving on to the next one leaves it and
        // runs its exit check. The focus on EdtModelo afterwards does the same for the last of
        // them.
        for (auto* e : {f->EdtCliFor, f->EdtCodTPV, f->cod_tra}) {
            Focus(*e);
            e->SetText("1");
        }
        Focus(*f->EdtModelo);
        return f;
    };
    auto dados = [this]() -> ui::Form* {
        bp::DadosMovimento m;
        m.origem = bp::OrigemNota::OutraSaida;
        m.codEmp = m.codParte = m.codMovimento = 1;
        m.emissao = platform::sys::Date();
        // The items are read from the movement inserted in SetUp, as the window would receive them
        // from its caller.
        m.itens = bp::ItensOutroMovimento(tdb.Db(), bp::OrigemNota::OutraSaida, 1);
        auto* f = new bp::TFrmDadosNotaFiscal(nullptr, tdb.Db(), ctx, m);
        f->Show();
        f->EdtCodTransp->SetText("1");
        // No focus moves here, so the exit handler that looks up the carrier is called by hand.
        f->EdtCodTranspExit();
        return f;
    };
    // Builds the opener for either side from one body: `true` gives the entries window with
    // supplier 5 and type 1, `false` the exits window with client 1 and type 2.
    auto outro = [this](bool entradas) {
        return [this, entradas]() -> ui::Form* {
            // The cast gives both arms of the conditional the same type, the shared base; two
            // unrelated derived pointers would not compile.
            bp::TFrmOutroMovimento* f = entradas ? static_cast<bp::TFrmOutroMovimento*>(
                                                       new bp::TFrmOutrasEntradas(nullptr, tdb.Db(), ctx))
                                                 : new bp::TFrmOutrasSaidas(nullptr, tdb.Db(), ctx);
            f->Show();
            Focus(*f->EdtCodParte);
            f->EdtCodParte->SetText(entradas ? "5" : "1");
            Focus(*f->EdtCodTipo);
            f->EdtCodTipo->SetText(entradas ? "1" : "2");
            Focus(*f->EdtData);
            return f;
        };
    };
    auto mapa = [this]() -> ui::Form* {
        auto* f = new bp::TFrmMapaResumo(nullptr, tdb.Db(), 1);
        f->Show();
        // This window is put into insert mode first, and the fields are typed after that.
        f->BtnIncluirClick();
        f->EdtCheck->SetText("1");
        f->EdtCheckExit();
        f->EdtCOOIni->SetText("10");
        f->EdtCOOFin->SetText("20");
        return f;
    };
    auto livro = [this]() -> ui::Form* {
        auto* f = new bp::TFrmRegSaidas(nullptr, tdb.Db(), 1);
        f->Show();
        f->EdtCNPJ->SetText("33000167000101");
        // The CNPJ is that of client 1, typed without its punctuation.
        f->EdtCNPJExit();
        f->EdtNFInicial->SetText("120");
        f->EdtCodModelo->SetText("55");
        f->EdtTotalNF->SetValue(1000);
        return f;
    };
    // Saving goes through the base class these windows share. "Dados Nota Fiscal" has its own
    // button, hence the separate action.
    const auto gravar = [](ui::Form& f) { dynamic_cast<common::TFrmCadastroNovo&>(f).BtnGravarClick(); };
    const auto geraNF = [](ui::Form& f) { Como<bp::TFrmDadosNotaFiscal>(f).BtnGeraNFClick(); };
    const Caso casos[] = {
        {"Nota Fiscal", "Emissão", nota, [](ui::Form& f) { return Como<bp::TFrmNotaFiscal>(f).EdtEmissao; }, gravar,
         "SELECT COUNT(*) FROM NOTA_FISCAL"},
        {"Nota Fiscal", "Saída", nota, [](ui::Form& f) { return Como<bp::TFrmNotaFiscal>(f).EdtDataSaida; }, gravar,
         "SELECT COUNT(*) FROM NOTA_FISCAL"},
        {"Dados Nota Fiscal", "Emissão", dados,
         [](ui::Form& f) { return Como<bp::TFrmDadosNotaFiscal>(f).EdtDataEmissao; }, geraNF,
         "SELECT COUNT(*) FROM NOTA_FISCAL"},
        {"Dados Nota Fiscal", "Saída", dados, [](ui::Form& f) { return Como<bp::TFrmDadosNotaFiscal>(f).EdtDataSaida; },
         geraNF, "SELECT COUNT(*) FROM NOTA_FISCAL"},
        {"Outras Entradas", "Data", outro(true), [](ui::Form& f) { return Como<bp::TFrmOutroMovimento>(f).EdtData; },
         gravar, "SELECT COUNT(*) FROM OUTRAS_ENTRADAS"},
        {"Outras Saídas", "Data", outro(false), [](ui::Form& f) { return Como<bp::TFrmOutroMovimento>(f).EdtData; },
         gravar, "SELECT COUNT(*) - 1 FROM OUTRAS_SAIDAS"},
        {"Mapa Resumo", "Data Movimento", mapa, [](ui::Form& f) { return Como<bp::TFrmMapaResumo>(f).EdtDataMov; },
         gravar, "SELECT COUNT(*) FROM MAPA_RESUMO"},
        {"Registro de Saídas", "Data", livro, [](ui::Form& f) { return Como<bp::TFrmRegSaidas>(f).EdtData; }, gravar,
         "SELECT COUNT(*) FROM REGISTRO_LIVRO_SAIDAS"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(std::string(c.janela) + " › " + c.campo);
        // Stored before anything is checked, so a failed assertion still leaves the window owned.
        janelas.emplace_back(c.abre());
        ui::Form& f = *janelas.back();
        ui::MaskEdit* data = c.data(f);
        data->SetText(kImpossivel);
        // Counted after the window is filled, so only a message raised by the save can satisfy the
        // assertion below, and Last() is not one left from opening.
        const auto vistas = Messages().Shown().size();
        c.grava(f);
        ASSERT_GT(Messages().Shown().size(), vistas);
        EXPECT_EQ(Messages().Last().text, "Data Inválida");
        // The focus has to be on the very field at fault, which tells the two date fields of one
        // window apart.
        EXPECT_TRUE(data->Focused());
        EXPECT_EQ(Um(c.conta), "0");
        // Checked after every case, whichever window it was: no invoice may carry a date from
        // before 2000, as a failed conversion would give.
        EXPECT_EQ(Um("SELECT COUNT(*) FROM NOTA_FISCAL WHERE DATA_EMISSAO_NF < '2000-01-01'"), "0");
    }
    // Destroys the windows while the database and the message recorder are still there, ahead of
    // TearDown.
    janelas.clear();
}

}  // namespace
