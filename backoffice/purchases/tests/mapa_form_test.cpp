// The summary-map form over a database made from db/: a new map of a cash
// register proposed from its previous one, saved, totalisers typed (an ONF
// group left out of the typed total, the difference in red), and deleting
// the day's maps with their totalisers.
#include <backoffice/purchases/mapa_form.h>

#include "backoffice/products/tests/registros_fixture.h"


#include <common/table_register.h>

#include <cstdlib>
#include <string>
#include <vector>
#include <tuple>

namespace {

namespace ui = platform::ui;
namespace bp = backoffice::purchases;

class MapaTela : public backoffice::testing::RegistrosTest {
protected:
    void SetUp() override {
        RegistrosTest::SetUp();
        Sql("UPDATE CAIXA SET R01_NUMERO_SERIE = ' BE0123456789 ' WHERE COD_CAI = 1 AND COD_EMP = 1");
        Sql("INSERT INTO GRUPO_ICMS (COD_GRP, NOME_GRP, ICMS_SERVICO_GRP, ALIQUOTA_GRP, TIPO_GRP, ECF) "
            "VALUES (1, 'TRIBUTADO 18', 'N', 18, 'TRI', 'S')");
        Sql("INSERT INTO GRUPO_ICMS (COD_GRP, NOME_GRP, ICMS_SERVICO_GRP, ALIQUOTA_GRP, TIPO_GRP, ECF) "
            "VALUES (2, 'NAO FISCAL', 'N', 0, 'ONF', 'S')");
        Sql("INSERT INTO GRUPO_ICMS (COD_GRP, NOME_GRP, ICMS_SERVICO_GRP, ALIQUOTA_GRP, TIPO_GRP, ECF) "
            "VALUES (3, 'FORA DO ECF', 'N', 0, 'TRI', 'N')");
        Sql("INSERT INTO INDICE_ECF (COD_CAI, COD_EMP, COD_GRP, INDICE_ECF, INDICE_R03) VALUES (1, 1, 1, '01', "
            "' 01T1800 ')");
        Sql("INSERT INTO MAPA_RESUMO (CODIGO, CHECKOUT, DATA, COO_INICIAL, COO_FINAL, GT_INICIAL, GT_FINAL, "
            "CONT_REDUCAO, CONT_CANCEL, CONTADOR_REINICIO_OPERACAO, COD_EMP) VALUES (900, 1, CURRENT_DATE - 1, 1400, "
            "1520, 140000, 150000, 87, 0, 2, 1)");
    }
};

TEST_F(MapaTela, NovoMapaDoAnteriorTotalizadoresEExclusaoDoDia) {
    bp::TFrmMapaResumo f(nullptr, tdb.Db(), 1);
    f.Show();
    f.BtnIncluirClick();
    EXPECT_EQ(f.EdtCancel->Text(), "0");
    f.EdtCheck->SetText("7");
    f.EdtCheckExit();
    EXPECT_EQ(Messages().Last().text, "Caixa não cadastrado");
    f.EdtCheck->SetText("1");
    f.EdtCheckExit();
    EXPECT_EQ(f.EdtSerie->Text(), "BE0123456789");
    EXPECT_EQ(f.EdtCOOIni->Text(), "1521");
    EXPECT_EQ(f.EdtCRZ->Text(), "88");
    EXPECT_EQ(f.EdtCRO->Text(), "2");
    EXPECT_DOUBLE_EQ(f.EdtGTIni->Value(), 150000.0);
    f.EdtCOOFin->SetText("1600");
    f.EdtGTFin->SetValue(151250.50);
    f.EdtHoraEmissao->SetText("23:10:00");
    f.BtnGravarClick();
    ASSERT_NE(f.EdtCodigo->Text(), "");
    EXPECT_TRUE(f.GBTot->Enabled());
    const std::string cod = f.EdtCodigo->Text();
    EXPECT_EQ(Um("SELECT COO_INICIAL || '/' || CONT_REDUCAO || '/' || GT_FINAL FROM MAPA_RESUMO WHERE CODIGO = " + cod),
              "1521/88/151250.50");

    f.EdtGrupo->SetText("3");
    f.EdtGrupoExit();
    EXPECT_EQ(Messages().Last().text, "Grupo não Cadastrado");
    f.EdtGrupo->SetText("");
    f.BtnGravaTotClick();
    EXPECT_EQ(Messages().Last().text, "Digite o código do grupo");
    for (auto [g, v] : {std::pair{"1", 1000.0}, std::pair{"2", 250.5}}) {
        f.EdtGrupo->SetText(g);
        f.EdtGrupoExit();
        f.EdtValor->SetValue(v);
        f.BtnGravaTotClick();
    }
    EXPECT_EQ(Um("SELECT INDICE_R03 FROM ITENS_MAPA_RESUMO WHERE COD_GRP = 1"), "01T1800");
    EXPECT_EQ(f.LblTotalDia->Caption(), "Total do Dia: 1.250,50");
    EXPECT_EQ(f.LblTotalDigitado->Caption(), "Total Digitado: 1.000,00");
    EXPECT_EQ(f.LblDiferenca->Caption(), "Diferença: -250,50");
    EXPECT_EQ(f.LblDiferenca->Font().color, ui::clRed);
    const char* png = std::getenv("MV_UI_PNG_DIR");
    SavePng(f, (png ? std::string(png) + "/" : tdb.Folder()) + "FrmMapaResumo.png");

    // The list shows the day's map; deleting takes the day's maps and their totalisers.
    f.BtnVoltar->Click();
    ASSERT_EQ(f.Mapas().size(), 1u);
    Messages().Answer(ui::IDYES);
    f.BtnExcluirClick();
    EXPECT_TRUE(f.Mapas().empty());
    EXPECT_EQ(Um("SELECT COUNT(*) FROM ITENS_MAPA_RESUMO"), "0");
    EXPECT_EQ(Um("SELECT COUNT(*) FROM MAPA_RESUMO"), "1");  // the previous day's stays
}

// A saved map chosen again: its counters and totalisers read back; a
// totaliser held already refused, one deleted once asked (the typed group
// kept), the rights asked before including and altering.
TEST_F(MapaTela, MapaAlteradoComSeusTotalizadores) {
    const std::string hoje = "CURRENT_DATE";
    Sql("INSERT INTO MAPA_RESUMO (CODIGO, CHECKOUT, DATA, COO_INICIAL, COO_FINAL, GT_INICIAL, GT_FINAL, "
        "CONT_REDUCAO, CONT_CANCEL, CONTADOR_REINICIO_OPERACAO, COD_EMP, DATA_EMISSAO) VALUES (901, 1, " + hoje +
        ", 1521, 1600, 150000, 151000, 88, 3, 2, 1, " + hoje + ")");
    for (const char* t : {"(901, 1, 600, 1, '01T1800')", "(901, 2, 100, 1, '')"})
        Sql(std::string("INSERT INTO ITENS_MAPA_RESUMO (CODIGO, COD_GRP, VALOR, COD_EMP, INDICE_R03) VALUES ") + t);
    bp::TFrmMapaResumo f(nullptr, tdb.Db(), 1);
    f.Show();
    f.BtnOKClick();
    ASSERT_EQ(f.GridMapas->RowCount(), 2);
    EXPECT_EQ(f.GridMapas->Cells(0, 1) + "|" + f.GridMapas->Cells(1, 1) + "|" + f.GridMapas->Cells(5, 1),
              "1|BE0123456789|151.000,00");

    // The rights, asked before each step.
    for (auto [tipo, passo] : {std::pair{"I", &bp::TFrmMapaResumo::BtnIncluirClick},
                               {"A", &bp::TFrmMapaResumo::BtnAlterarClick}}) {
        common::DefineVerificaAcesso([t = std::string(tipo)](std::string_view, std::string_view x) { return x != t; });
        Messages().Clear();
        (f.*passo)();
        EXPECT_EQ(Messages().Last().text, "Você não tem permissão para efetuar esta operação.") << tipo;
        EXPECT_EQ(f.Paginas->ActivePage(), f.PagLista) << tipo;
    }
    common::DefineVerificaAcesso([](std::string_view, std::string_view) { return true; });

    f.GridMapas->SetRow(1);
    f.BtnAlterarClick();
    EXPECT_EQ(f.Paginas->ActivePage(), f.PagMapa);
    for (auto [e, v] : {std::pair{f.EdtCodigo, "901"}, {f.EdtCheck, "1"}, {f.EdtCOOIni, "1521"}, {f.EdtCOOFin, "1600"},
                        {f.EdtCRZ, "88"}, {f.EdtCancel, "3"}, {f.EdtCRO, "2"}})
        EXPECT_EQ(e->Text(), v) << e->Name();
    EXPECT_TRUE(f.GBTot->Enabled());
    ASSERT_EQ(f.GridTot->RowCount(), 3);
    for (auto [c, r, v] : {std::tuple{0, 1, "1"}, {1, 1, "TRIBUTADO 18"}, {2, 1, "600,00"}, {3, 1, "01T1800"},
                           {0, 2, "2"}, {2, 2, "100,00"}})
        EXPECT_EQ(f.GridTot->Cells(c, r), v) << c << "," << r;
    EXPECT_EQ(f.LblTotalDigitado->Caption(), "Total Digitado: 600,00");
    EXPECT_EQ(f.LblDiferenca->Caption(), "Diferença: -400,00");
    EXPECT_EQ(f.LblDiferenca->Font().color, ui::clRed);

    // A group held already: refused, its value unchanged.
    f.EdtGrupo->SetText("1");
    f.EdtValor->SetValue(999);
    f.BtnGravaTot->Click();
    EXPECT_EQ(Messages().Last().text, "Erro ao gravar");
    EXPECT_EQ(Um("SELECT VALOR FROM ITENS_MAPA_RESUMO WHERE CODIGO = 901 AND COD_GRP = 1"), "600");
    EXPECT_EQ(f.EdtGrupo->Text(), "");

    // The delete of the chosen totaliser: "no" keeps it, "yes" takes it; the typed group stays.
    for (auto [resposta, restam, linhas] : {std::tuple{ui::IDNO, "1,2", 3}, {ui::IDYES, "2", 2}}) {
        f.EdtGrupo->SetText("2");
        f.GridTot->SetRow(1);
        Messages().Answer(resposta);
        f.BtnExcluiTot->Click();
        EXPECT_EQ(Messages().Last().text, "Confirma a Exclusão do Item?");
        EXPECT_EQ(Um("SELECT LIST(COD_GRP) FROM (SELECT COD_GRP FROM ITENS_MAPA_RESUMO WHERE CODIGO = 901 "
                     "ORDER BY COD_GRP)"),
                  restam);
        EXPECT_EQ(f.GridTot->RowCount(), linhas);
        EXPECT_EQ(f.EdtGrupo->Text(), "2");
    }
    EXPECT_EQ(f.LblTotalDigitado->Caption(), "Total Digitado: 0,00");

    // The counters altered and saved again, the emission time left empty: the same map, updated.
    f.EdtCOOFin->SetText("1650");
    Messages().Clear();
    f.BtnGravar->Click();
    EXPECT_TRUE(Messages().Shown().empty()) << "an emission time left empty is no bad time: "
                                            << Messages().Last().text;
    EXPECT_EQ(f.EdtCodigo->Text(), "901");
    EXPECT_EQ(Um("SELECT COUNT(*) || '/' || MAX(COO_FINAL) FROM MAPA_RESUMO WHERE DATA = CURRENT_DATE"), "1/1650");
    f.BtnVoltar->Click();
    EXPECT_EQ(f.GridMapas->Cells(3, 1), "1650");
    EXPECT_EQ(Um("SELECT COALESCE(CAST(HORA_EMISSAO AS VARCHAR(20)), 'nula') FROM MAPA_RESUMO WHERE CODIGO = 901"), "nula");
    // A time typed in part is a bad one.
    f.BtnAlterarClick();
    f.EdtHoraEmissao->SetText("12:  :  ");
    f.BtnGravarClick();
    EXPECT_EQ(Messages().Last().text, "Erro ao gravar o Mapa Resumo");
}

// Esc closes the window as "&Sair" does, from the list and from a map's page.
TEST_F(MapaTela, EscFechaAJanela) {
    for (bool naPaginaDoMapa : {false, true}) {
        SCOPED_TRACE(naPaginaDoMapa);
        auto* f = new bp::TFrmMapaResumo(nullptr, tdb.Db(), 1);
        bool fechada = false;
        f->OnClose = [&fechada, antes = f->OnClose](ui::Component& c, ui::CloseAction& a) {
            if (antes) antes(c, a);
            fechada = true;
        };
        f->Show();
        if (naPaginaDoMapa) {
            f->BtnIncluirClick();
            Focus(*f->EdtCOOFin);
        } else {
            Focus(*f->EdtDataMov);
        }
        PressKey(ui::VK_ESCAPE);
        ProcessEvents();
        EXPECT_TRUE(fechada);
        EXPECT_FALSE(f->Showing());
        delete f;
    }
}

}  // namespace


namespace {

// A final COO below the initial one is a typing error: refused naming both, nothing saved.
TEST_F(MapaTela, CooFinalMenorQueOInicialRecusado) {
    bp::TFrmMapaResumo f(nullptr, tdb.Db(), 1);
    f.Show();
    f.BtnIncluirClick();
    f.EdtCheck->SetText("1");
    f.EdtCheckExit();
    ASSERT_EQ(f.EdtCOOIni->Text(), "1521");
    f.EdtCOOFin->SetText("1500");
    f.EdtGTFin->SetValue(151250.50);
    EXPECT_FALSE(f.BtnGravarClick());
    EXPECT_EQ(Messages().Last().text, "COO Final (1500) menor que o COO Inicial (1521)");
    EXPECT_EQ(Um("SELECT COUNT(*) FROM MAPA_RESUMO"), "1");
    f.EdtCOOFin->SetText("1521");  // a day of one coupon
    EXPECT_TRUE(f.BtnGravarClick()) << Messages().Last().text;
    EXPECT_EQ(Um("SELECT COUNT(*) FROM MAPA_RESUMO"), "2");
}

}  // namespace

namespace {

// F2 in the totaliser's group opens the ICMS-group lookup of the ECF groups (Tag 16);
// the row chosen comes back with its name and the focus goes to the value.
TEST_F(MapaTela, GrupoPorF2DaConsultaDosGruposDoEcf) {
    bp::TFrmMapaResumo f(nullptr, tdb.Db(), 1);
    std::vector<std::string> abertos;
    f.AbreForm = [&](const std::string& classe, int tag) {
        abertos.push_back(classe + "/" + std::to_string(tag));
        const common::Receptor* r = common::ReceptoresDe("FrmConsGRP").Busca(tag);
        ASSERT_NE(r, nullptr);
        (*r)(common::Escolha{"1", "TRIBUTADO 18", {}});
    };
    f.Show();
    f.BtnIncluirClick();
    f.EdtCheck->SetText("1");
    f.EdtCheckExit();
    f.EdtCOOFin->SetText("1600");
    f.EdtGTFin->SetValue(151250.50);
    ASSERT_TRUE(f.BtnGravarClick());
    ProcessEvents();
    Focus(*f.EdtGrupo);
    PressKey(ui::VK_F2);
    ProcessEvents();
    ASSERT_EQ(abertos, std::vector<std::string>{"TFrmConsGRP/16"});
    EXPECT_EQ(f.EdtGrupo->Text(), "1");
    EXPECT_EQ(f.EdtNomeGrupo->Text(), "TRIBUTADO 18");
    EXPECT_TRUE(f.EdtValor->Focused());
}

}  // namespace
