// The lookups of the code registers: every Tag of their openers against a
// recording receiver, the search kinds kept per form, and the forms' own
// refusals; the carrier, CFOP and ICMS-group registers on screen.
#include <backoffice/products/embalagens.h>
#include <backoffice/products/forms_fornecedor.h>
#include <backoffice/purchases/formularios.h>

#include <common/dialog.h>
#include <db/testing/temp_database.h>
#include <platform/db/query.h>
#include <platform/sys/ini.h>
#include <platform/sys/paths.h>
#include <platform/ui/testing/uitest.h>

#include "../../products/tests/registros_fixture.h"

#include <cstdlib>

namespace {

namespace ui = platform::ui;
namespace p = backoffice::products;
namespace s = backoffice::stock;
namespace c = backoffice::purchases;
using common::TFrmConsTabela;

// Marca and Fechou work as a pair around one action. Marca overwrites the stored search kind and
// Fechou looks whether something wrote over the marker since. Without a call to Marca first,
// Fechou answers true for a lookup that is still open.
class Consultas : public backoffice::testing::RegistrosTest {
protected:
    // A lookup writes its search kind when it closes: a marker left in place means it stayed open.
    void Marca(const TFrmConsTabela& f) {
        // Works for lookups that keep their kind in this ini file. One that uses configlocal.ini
        // would never overwrite the marker and would look open for ever.
        platform::sys::TIniFile(home.File("dovuzazodav.ini")).WriteString("PosicaoCombobox", f.Name() + ".ComboCons", "aberta");
    }
    bool Fechou(const TFrmConsTabela& f) {
        return platform::sys::TIniFile(home.File("dovuzazodav.ini")).ReadString("PosicaoCombobox", f.Name() + ".ComboCons") != "aberta";
    }
    // Pictures go to the folder named in MV_UI_PNG_DIR, or to the test's own home folder when the
    // variable is not set.
    std::string Png(const std::string& nome) {
        const char* dir = std::getenv("MV_UI_PNG_DIR");
        return std::string(dir ? dir : home.Path().c_str()) + "/" + nome;
    }
};

// One row of the table below: the lookup's definition, the Tags that must reach a receiver and
// some that must not.
struct TagsDaConsulta {
    common::DefinicaoConsulta def;
    std::vector<int> entregam;  // the openers' Tags
    std::vector<int> nada;      // Tags that hand nothing back
};

TEST_F(Consultas, EveryOpenerTagReachesItsReceiverAndNoOtherDoes) {
    // Both ends are included: de(0, 9) gives the ten Tags 0 to 9.
    auto de = [](int a, int b) {
        std::vector<int> v;
        for (int t = a; t <= b; ++t) v.push_back(t);
        return v;
    };
    // A new opener Tag has to be added to the first list of its lookup. The second list mostly
    // holds the gaps between the known Tags and the first number past them.
    const std::vector<TagsDaConsulta> casos{
        {p::ConsFabricante(), {0, 1, 2, 3, 4, 5, 6, 7, 9, 10, 11}, {8, 12}},
        {p::ConsReceitas(), {0, 1, 2}, {3}},
        {p::ConsUnidadeMedida(), {0, 1, 2}, {3}},
        {p::ConsSetorEstoque(), {0, 1, 2, 3, 4}, {5}},
        {p::ConsFuncionario(), {0, 1, 2, 3, 4}, {5}},
        {p::ConsTipoProduto(), {0}, {1, 2}},
        {p::ConsModelos(), {0}, {1, 2}},
        {p::ConsFornecedor(), de(0, 20), {21, 30}},
        {p::ConsSecao(), {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 12, 13, 14, 16, 17, 19, 20, 21, 22}, {10, 11, 15, 18, 23}},
        {p::ConsMunicipios(), {3}, {0, 1}},
        {p::ConsEmbalagens(), {0, 1}, {2}},
        {s::ConsLocaisEstoque(), de(0, 10), {11}},
        {s::ConsMotivo(), {0, 1, 2}, {3}},
        {s::ConsGRP(), {0, 2, 3, 4, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20, 21, 22, 23, 24, 25}, {1, 5, 26}},
        {s::ConsMarcas(), {0}, {1}},
        {s::ConsGrupo(), {1, 2, 3, 4, 5, 6}, {0, 7}},
        {s::ConsSubGrupo(), {1, 2, 3, 4, 5}, {0, 6}},
        {c::ConsCFOP(), {0, 3, 4, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 21, 22, 23, 24, 25, 26}, {1, 2, 5, 6, 17, 27}},
        {c::ConsTipoES(), de(0, 9), {10}},
        {c::ConsTransp(), {0, 2, 3}, {1, 4}},
        {c::ConsModelo(), {2, 3, 4, 5}, {0, 1, 6}},
    };
    // The row says S for both ECF and TIPO_ES, so it passes the ICMS-group rule as it stands and
    // the type rule for the exit openers.
    common::Escolha e{"7", "NOME", {{"ECF", "S"}, {"TIPO_ES", "S"}}};
    for (const auto& caso : casos) {
        SCOPED_TRACE(caso.def.nome);
        std::vector<int> recebidos;
        // Receivers are registered for all Tags from 0 to 30, also for those that must hand
        // nothing back. A refusal then comes from the lookup's definition and not from a missing
        // receiver.
        for (int t = 0; t <= 30; ++t)
            common::ReceptoresDe(caso.def.nome).Registrar(t, [&recebidos, t](const common::Escolha& x) {
                EXPECT_EQ(x.codigo, "7");
                recebidos.push_back(t);
            });
        for (int t : caso.entregam) {
            // Works on a copy, so the change for one Tag does not leak into the next: Tag 2 gets
            // the S row, Tag 3 an E row, Tag 4 the S row again.
            auto tipo = e;
            // The type lookup's entry openers get an entry type.
            if (caso.def.nome == "FrmConsTipoES" && (t == 3 || t == 5 || t >= 7)) tipo.linha["TIPO_ES"] = "E";
            // Two lookups have a rule of their own; the others pass an empty one, which refuses
            // nothing.
            const auto r = common::Entregar(caso.def, t, tipo,
                                       caso.def.nome == "FrmConsGRP" ? s::RegraGRP()
                                       : caso.def.nome == "FrmConsTipoES" ? c::RegraTipoES()
                                                                           : common::Regra{});
            EXPECT_TRUE(r.entregue && r.fecha) << "Tag " << t;
        }
        for (int t : caso.nada) {
            const auto r = common::Entregar(caso.def, t, e);
            EXPECT_FALSE(r.entregue || r.fecha) << "Tag " << t;
        }
        // Each receiver adds its own number, so equal lists mean that each Tag reached its own
        // receiver exactly once and that the refused ones reached none.
        EXPECT_EQ(recebidos, caso.entregam);
        // The receivers refer to recebidos, which ends with this round, while the registry lives
        // on. Removing them also sets up the next check, where a known Tag finds nobody.
        for (int t = 0; t <= 30; ++t) common::ReceptoresDe(caso.def.nome).Remover(t);
        // With nobody registered a known Tag hands nothing back and the lookup stays open.
        EXPECT_FALSE(common::Entregar(caso.def, caso.entregam.front(), e).fecha);
    }
}

// The municipalities are found by name without their accents, by either
// search kind, and listed with their accents as registered.
TEST_F(Consultas, MunicipalitiesAreFoundWithoutTheirAccents) {
    Sql("INSERT INTO MUNICIPIOS (CODIGO_MUNICIPIO, DESCRICAO, UF) VALUES (3550308, 'SÃO PAULO', 'SP')");
    // A second town, so that the end-of-data check after the first row proves the search filters
    // and does not just list the table.
    Sql("INSERT INTO MUNICIPIOS (CODIGO_MUNICIPIO, DESCRICAO, UF) VALUES (3509502, 'CAMPINAS', 'SP')");
    platform::db::Query q(tdb.Db());
    for (int tipo : {0, 1})
        for (const char* texto : {"SAO PAULO", "sao paulo", "SÃO PAULO", "SAO"}) {
            SCOPED_TRACE(std::string(texto) + " / " + std::to_string(tipo));
            common::Pesquisa(p::ConsMunicipios(), q, tipo, texto);
            ASSERT_FALSE(q.Eof());
            EXPECT_EQ(q.FieldByName("DESCRICAO").AsString(), "SÃO PAULO");
            EXPECT_EQ(q.FieldByName("CODIGO_MUNICIPIO").AsInteger(), 3550308);
            q.Next();
            EXPECT_TRUE(q.Eof());
            // The same query object serves all eight searches, so it is closed before the next
            // one.
            q.Close();
        }
}

TEST_F(Consultas, EachLookupRestoresItsSearchKind) {
    using Cria = TFrmConsTabela* (*)(ui::Component*, platform::db::Database&);
    // Each lookup is paired with the ini file that holds its search kind. The group, subgroup and
    // model lookups use configlocal.ini, so a value written to the other file would not reach
    // them.
    const std::vector<std::pair<Cria, std::string>> formas{
        {p::CriaTFrmConsLab, "dovuzazodav.ini"},          {p::CriaTFrmConsReceitas, "dovuzazodav.ini"},
        {p::CriaTFrmConsUnidadeMedida, "dovuzazodav.ini"}, {p::CriaTFrmConsSetorEstoque, "dovuzazodav.ini"},
        {p::CriaTFrmConsFunc, "dovuzazodav.ini"},         {p::CriaTFrmConsTipoProduto, "dovuzazodav.ini"},
        {p::CriaTFrmConsModelos, "dovuzazodav.ini"},      {p::CriaTFrmConsSecao, "dovuzazodav.ini"},
        {p::CriaTFrmConsEmbalagens, "dovuzazodav.ini"},
        {s::CriaTFrmConsLocaisEstoque, "dovuzazodav.ini"}, {s::CriaTFrmConsMotivo, "dovuzazodav.ini"},
        {s::CriaTFrmConsGRP, "dovuzazodav.ini"},          {s::CriaTFrmConsMarcas, "dovuzazodav.ini"},
        {s::CriaTFrmConsGrupo, "configlocal.ini"},        {s::CriaTFrmConsSubGrupo, "configlocal.ini"},
        {c::CriaTFrmConsCFOP, "dovuzazodav.ini"},         {c::CriaTFrmConsTipoES, "dovuzazodav.ini"},
        {c::CriaTFrmConsTransp, "dovuzazodav.ini"},       {c::CriaTFrmConsModelo, "configlocal.ini"}};
    for (const auto& [cria, ini] : formas) {
        std::unique_ptr<TFrmConsTabela> f(cria(nullptr, tdb.Db()));
        const std::string chave = f->Name() + ".ComboCons";
        SCOPED_TRACE(chave);
        platform::sys::TIniFile arq(home.File(ini));
        // Written before Show, because the kind is read when the window opens. Index 2 is the
        // search by code, as the label shows.
        arq.WriteString("PosicaoCombobox", chave, "2");
        f->Show();
        EXPECT_EQ(f->ComboCons->ItemIndex(), 2);
        EXPECT_EQ(f->LTipo->Caption(), "Código");
        f->ComboCons->SetItemIndex(1);
        f->Close();
        // Closing stores the index as it stands then, 1, over the 2 that was there.
        EXPECT_EQ(platform::sys::TIniFile(home.File(ini)).ReadString("PosicaoCombobox", chave), "1");
        // Unreadable: the first kind.
        platform::sys::TIniFile(home.File(ini)).WriteString("PosicaoCombobox", chave, "x");
        // The same object is shown a second time, so the kind must be read at each Show and not
        // once at creation.
        f->Show();
        EXPECT_EQ(f->ComboCons->ItemIndex(), 0);
        f->Close();
    }
    // The supplier lookup keeps its own four kinds the same way.
    platform::sys::TIniFile(home.File("dovuzazodav.ini")).WriteString("PosicaoCombobox", "FrmConsFor.ComboCons", "3");
    // Index 3 is the last of the four kinds, one more than the other lookups here are tested with.
    p::TFrmConsFor f(nullptr, tdb.Db());
    f.Show();
    EXPECT_EQ(f.ComboCons->Text(), "PALAVRA CHAVE");
    f.Close();
}

TEST_F(Consultas, SearchesByKindWithTheTextAsAParameter) {
    Sql("INSERT INTO GRUPO_ICMS (COD_GRP, NOME_GRP, ICMS_SERVICO_GRP, ALIQUOTA_GRP, ECF) VALUES (1, 'TRIBUTADO 18', 'I', 18, 'S')");
    Sql("INSERT INTO GRUPO_ICMS (COD_GRP, NOME_GRP, ICMS_SERVICO_GRP, ALIQUOTA_GRP, ECF) VALUES (2, 'ISENTO', 'N', 0, 'N')");
    std::unique_ptr<TFrmConsTabela> f(s::CriaTFrmConsGRP(nullptr, tdb.Db()));
    f->Show();
    // Sets kind and text, presses OK and returns the number of rows. The form stays open, so each
    // call replaces the result of the one before.
    auto busca = [&](int tipo, const std::string& texto) {
        f->ComboCons->SetItemIndex(tipo);
        f->EdtCons->SetText(texto);
        f->BtnOKClick();
        return static_cast<int>(f->Dados().RecordCount());
    };
    // Kind 0 finds the text anywhere in the name and kind 1 at its start: "18" finds TRIBUTADO 18
    // by the first and nothing by the second, while "ISE" finds ISENTO by the second.
    EXPECT_EQ(busca(0, "18"), 1);
    EXPECT_EQ(busca(1, "18"), 0);
    EXPECT_EQ(busca(1, "ISE"), 1);
    // The list shows a readable word made from the stored letter N, not the letter itself.
    EXPECT_EQ(f->Dados().FieldByName("CALC_ICMS_SERVICO").AsString(), "NÃO FISCAL");
    // An empty code lists the whole table, ordered by code, so group 1 comes first.
    EXPECT_EQ(busca(2, ""), 2);
    EXPECT_EQ(f->Dados().FieldByName("COD_GRP").AsInteger(), 1);
    EXPECT_EQ(busca(2, "2"), 1);
    EXPECT_EQ(busca(2, "2'; DELETE"), 0);  // no whole number: nothing, no error
    // The quote is part of the text looked for, and no name contains it. Were it pasted into the
    // SQL, the condition would hold for both groups.
    EXPECT_EQ(busca(0, "' OR 1=1 --"), 0);
    f->Close();
    // A model's code is a text.
    std::unique_ptr<TFrmConsTabela> m(c::CriaTFrmConsModelo(nullptr, tdb.Db()));
    m->Show();
    m->ComboCons->SetItemIndex(2);
    // A code that is no number must still be found here, unlike in the ICMS-group lookup, where it
    // gives no rows.
    m->EdtCons->SetText("2D");
    m->BtnOKClick();
    ASSERT_EQ(m->Dados().RecordCount(), 1u);
    m->EdtCons->SetText("");
    m->BtnOKClick();
    EXPECT_EQ(m->Dados().RecordCount(), 11u);
    m->Close();
    // The group lookup without a section (Tag 5) lists nothing; with one, its groups.
    Sql("INSERT INTO SECAO (COD_SEC, NOME_SEC) VALUES (1, 'A')");
    Sql("INSERT INTO SECAO_GRUPO (COD_SEC, COD_GRUPO, DESCRICAO) VALUES (1, 1, 'G')");
    std::unique_ptr<TFrmConsTabela> g(s::CriaTFrmConsGrupo(nullptr, tdb.Db()));
    EXPECT_EQ(g->Caption(), "FrmConsGrupo");
    g->SetTag(5);
    g->Show();
    g->ComboCons->SetItemIndex(2);
    // The code field is empty, which would otherwise list all groups. Under Tag 5 the missing SEC
    // filter alone keeps the list empty, and setting it to section 1 brings in the one group.
    g->BtnOKClick();
    EXPECT_EQ(g->Dados().RecordCount(), 0u);
    g->filtros["SEC"] = 1;
    g->BtnOKClick();
    EXPECT_EQ(g->Dados().RecordCount(), 1u);
    g->Close();
}

TEST_F(Consultas, IcmsGroupAndTypeLookupsRefuseTheWrongRow) {
    Sql("INSERT INTO GRUPO_ICMS (COD_GRP, NOME_GRP, ICMS_SERVICO_GRP, ALIQUOTA_GRP, ECF) VALUES (1, 'SEM ECF', 'I', 18, 'N')");
    // Both Tags refuse the group with the same message and hand nothing over. They differ in what
    // follows: Tag 17 closes the lookup, Tag 16 leaves it open for another choice.
    for (int tag : {16, 17}) {
        std::vector<std::string> recebidos;
        common::ReceptorTemporario r("FrmConsGRP", tag, [&](const common::Escolha& e) { recebidos.push_back(e.codigo); });
        std::unique_ptr<TFrmConsTabela> f(s::CriaTFrmConsGRP(nullptr, tdb.Db()));
        f->SetTag(tag);
        f->Show();
        f->ComboCons->SetItemIndex(2);
        f->BtnOKClick();
        // Set after the search and right before the choice, so only a close caused by
        // BtnLocalizarClick can overwrite it. Set before Show, it would be read as the search
        // kind.
        Marca(*f);
        f->BtnLocalizarClick();
        EXPECT_EQ(Messages().Last().text, "Grupo não usado em ECF");
        EXPECT_TRUE(recebidos.empty());
        EXPECT_EQ(Fechou(*f), tag == 17) << tag;  // the summary map's stays open
        // Closes the lookup that stayed open, before its object and the receiver go out of scope.
        if (!Fechou(*f)) f->Close();
    }
    Sql("INSERT INTO LOCAIS_ESTOQUE (CODIGO, DESCRICAO) VALUES (1, 'LOJA')");
    Sql("INSERT INTO TIPO_ES (COD_ES, NOME_ES, TIPO_ES, CODIGO_LOCAL_ESTOQUE, TIPO_PRECO, CONTROLA_ESTOQUE, "
        "ATUALIZA_CUSTO_ENTRADAS) VALUES (1, 'BONIFICACAO', 'E', 1, 'V', 'S', 'S')");
    Sql("INSERT INTO TIPO_ES (COD_ES, NOME_ES, TIPO_ES, CODIGO_LOCAL_ESTOQUE, TIPO_PRECO, CONTROLA_ESTOQUE, "
        "ATUALIZA_CUSTO_ENTRADAS) VALUES (2, 'PERDA', 'S', 1, 'C', 'S', 'N')");
    // Tag 2 wants an exit type and is given type 1, an entry; Tag 3 wants an entry and is given
    // type 2, an exit. Each message names the side the row belongs to, not the one that was
    // wanted.
    for (auto [tag, codigo, msg] : {std::tuple{2, "1", "Este tipo pertence a Entradas"}, std::tuple{3, "2", "Este tipo pertence a Saídas"}}) {
        std::vector<std::string> recebidos;
        common::ReceptorTemporario r("FrmConsTipoES", tag, [&](const common::Escolha& e) { recebidos.push_back(e.codigo); });
        std::unique_ptr<TFrmConsTabela> f(c::CriaTFrmConsTipoES(nullptr, tdb.Db()));
        f->SetTag(tag);
        f->Show();
        f->ComboCons->SetItemIndex(2);
        f->EdtCons->SetText(codigo);
        f->BtnOKClick();
        Marca(*f);
        f->BtnLocalizarClick();
        EXPECT_EQ(Messages().Last().text, msg);
        EXPECT_FALSE(Fechou(*f));
        // The right kind is handed back and closes the lookup.
        f->EdtCons->SetText(codigo == std::string("1") ? "2" : "1");
        f->BtnOKClick();
        f->BtnLocalizarClick();
        // A single entry shows that the refused row was not handed over earlier. The marker is
        // still the one set before the refusal, so Fechou now reports this second choice.
        EXPECT_EQ(recebidos, std::vector<std::string>{codigo == std::string("1") ? "2" : "1"});
        EXPECT_TRUE(Fechou(*f));
    }
}

TEST_F(Consultas, RegisterDeniedShowsTheNoticeAndStaysCancelled) {
    // Denies every permission, and is set before the register opens because the notice already
    // comes with Show.
    common::DefineVerificaAcesso([](std::string_view, std::string_view) { return false; });
    s::TFrmCadGICMS f(nullptr, tdb.Db());
    f.SetTag(0);
    f.Show();
    EXPECT_EQ(Messages().Last().text, "Você não tem permissão para efetuar esta operação.");
    EXPECT_EQ(Messages().Last().title, "Aviso");
    EXPECT_FALSE(f.BtnGravar->Enabled());
    // Looking records up stays possible; what the denial takes away is saving.
    EXPECT_TRUE(f.BtnConsultar->Enabled());
    f.BtnNovo->Click();
    // Novo does not get round the denial: after the click two notices have been shown in all.
    EXPECT_EQ(Messages().Shown().size(), 2u);
    f.Close();
}

TEST_F(Consultas, IcmsGroupRegisterSavesAndShowsTheKind) {
    s::TFrmCadGICMS f(nullptr, tdb.Db());
    f.SetTag(0);
    f.Show();
    EXPECT_EQ(f.ComboTipo->Text(), "TRIBUTADA");
    EXPECT_EQ(f.ComboICMSServico->Text(), "ICMS");
    EXPECT_TRUE(f.CheckECF->Focused());
    // The form is ready for a new group right after Show, without Novo. Saving it unnamed is
    // refused and must not use up or show a code.
    f.BtnGravar->Click();
    EXPECT_EQ(Messages().Last().text, "Digite o Nome do Grupo");
    EXPECT_TRUE(f.codigo->Text().empty());
    f.EdtNome->SetText("SUBST");
    f.EdtAliq->SetValue(18);
    // Index 1 is the substitution kind. It is stored as ST and comes back further down under its
    // full label.
    f.ComboTipo->SetItemIndex(1);
    f.EdtCST->SetText("060");
    f.CheckECF->SetChecked(true);
    SavePng(f, Png("cadastro_grupo_icms.png"));
    ASSERT_TRUE(f.BtnGravarClick());
    EXPECT_EQ(f.codigo->Text(), "1");
    platform::db::Query q(tdb.Db());
    q.SetSQL("SELECT TIPO_GRP, ECF, ALIQUOTA_GRP, ICMS_SERVICO_GRP FROM GRUPO_ICMS WHERE COD_GRP = 1");
    q.Open();
    // Compares the first two characters only, so blanks after the stored kind do not matter.
    EXPECT_EQ(q.Fields(0).AsString().substr(0, 2), "ST");
    EXPECT_EQ(q.Fields(1).AsString(), "S");
    EXPECT_DOUBLE_EQ(q.Fields(2).AsFloat(), 18);
    // The service combo was never touched, so its opening choice, ICMS, is what gets stored as I.
    EXPECT_EQ(q.Fields(3).AsString(), "I");
    q.Close();
    tdb.Db().DefaultTransaction().Commit();
    f.Botoes('C');
    // The saved group is fetched again by its code. The stored kind has to turn back into the
    // label, and only a record on display makes Alterar available.
    ASSERT_TRUE(f.MostraCodigo(1));
    EXPECT_EQ(f.ComboTipo->Text(), "SUB.TRIBUTÁRIA");
    EXPECT_TRUE(f.BtnAlterar->Enabled());
    f.Close();
}

TEST_F(Consultas, CarrierTakesTheMaskOfItsKind) {
    c::TFrmCadTransp f(nullptr, tdb.Db());
    f.SetTag(0);
    f.Show();
    // A new carrier starts as a company, with the 14-digit CNPJ mask. Index 0 is the person, with
    // the 11-digit CPF mask and other labels.
    EXPECT_EQ(f.ComboFJ->Text(), "J");
    EXPECT_EQ(f.EdtCNPJ->EditMask(), "99.999.999/9999-99");
    EXPECT_EQ(f.LDocumento->Caption(), "CNPJ(*)");
    f.ComboFJ->SetItemIndex(0);
    // The change handler is called by hand after the index is set, since mask and labels are what
    // it updates.
    f.ComboFJChange();
    EXPECT_EQ(f.EdtCNPJ->EditMask(), "999.999.999-99");
    EXPECT_EQ(f.LDocumento->Caption(), "CPF(*)");
    EXPECT_EQ(f.LInscricao->Caption(), "Documento");
    f.EdtNome->SetText("RAPIDO");
    ASSERT_TRUE(f.BtnGravarClick());
    platform::db::Query q(tdb.Db());
    // The document and EST_TRA were left blank and must be stored as NULL. An empty text or the
    // bare punctuation of the mask would make the count 0.
    q.SetSQL("SELECT COUNT(*) FROM TRANSPORTADORA WHERE CNPJ_TRA IS NULL AND EST_TRA IS NULL AND FJ_TRA = 'F'");
    q.Open();
    EXPECT_EQ(q.Fields(0).AsInteger(), 1);
    q.Close();
    tdb.Db().DefaultTransaction().Commit();
    f.Close();
}

// The code fields of the entry/exit types: leaving each names its code or
// tells its message with the focus back; F2 opens the field's lookup under its
// Tag and F3 in a CFOP the CFOP register.
TEST_F(Consultas, EntryExitTypeCodeFieldsNameTheirCodes) {
    Sql("INSERT INTO CFOP (COD_CFO, NOME_CFO) VALUES (5102, 'VENDA')");
    Sql("INSERT INTO GRUPO_ICMS (COD_GRP, NOME_GRP, ICMS_SERVICO_GRP, ALIQUOTA_GRP) VALUES (3, 'ICMS 18', 'I', 18)");
    Sql("INSERT INTO LOCAIS_ESTOQUE (CODIGO, DESCRICAO) VALUES (1, 'LOJA')");
    c::TFrmCadTipoES f(nullptr, tdb.Db());
    f.SetTag(0);
    f.Show();
    f.BtnNovo->Click();
    // One visit to a code field: what is typed, the name that must appear beside it and the
    // message expected, where an empty one means that no box may appear.
    struct Caso {
        common::TEdit *cod, *nome;
        const char *texto, *nomeEsperado, *mensagem;
        const char* corrige = "";  // typed after a refusal, so the next case can leave the field
    };
    // An empty CFOP or ICMS group is accepted and clears the name, but an empty stock place is
    // refused like an unknown one. That last case therefore needs "1" as its correction.
    const Caso casos[] = {
        {f.EdtCFOPEstadoTrib, f.EdtNomeCFOPEstadoTrib, "5102", "VENDA", ""},
        {f.EdtCFOPEstadoSub, f.EdtNomeCFOPEstadoSub, "9999", "", "CFOP não Cadastrado"},
        {f.EdtCFOPForaSub, f.EdtNomeCFOPForaSub, "", "", ""},
        {f.EdtCodGRP, f.EdtNomeGRP, "3", "ICMS 18", ""},
        {f.EdtCodGRP, f.EdtNomeGRP, "8", "", "Grupo de ICMS não Cadastrado"},
        {f.EdtCodGRP, f.EdtNomeGRP, "", "", ""},
        {f.EdtCodLocal, f.EdtNomeLocal, "1", "LOJA", ""},
        {f.EdtCodLocal, f.EdtNomeLocal, "", "", "Local de Estoque não Cadastrado", "1"},
    };
    for (const Caso& k : casos) {
        SCOPED_TRACE(k.cod->Name() + " '" + k.texto + "'");
        // The field must have the focus first, because the check runs when the focus leaves it for
        // the name field below.
        Focus(*k.cod);
        // The question mark stands for a name left from before. An expected empty name then proves
        // that the field was cleared and not just never filled.
        k.nome->SetText("?");
        k.cod->SetText(k.texto);
        Messages().Clear();
        Focus(*f.EdtNome);
        EXPECT_EQ(k.nome->Text(), k.nomeEsperado);
        if (*k.mensagem) {
            ASSERT_EQ(Messages().Shown().size(), 1u);
            EXPECT_EQ(Messages().Last().text, k.mensagem);
            EXPECT_TRUE(k.cod->Focused());
            // After a refusal the focus is back in the field. Without a value it accepts, the next
            // move of the focus would be refused again.
            k.cod->SetText(k.corrige);
        } else {
            EXPECT_TRUE(Messages().Shown().empty());
        }
    }
    struct Tecla {
        common::TEdit* cod;
        ui::Word key;
        std::string janela;
        int tag;
    };
    // The Tags are among those the opener table above expects to deliver: 23 for the CFOP lookup,
    // 18 for the ICMS groups and 1 for the stock places. The register opened by F3 gets Tag 0.
    for (const Tecla& t : {Tecla{f.EdtCFOPForaTrib, ui::VK_F2, "FrmConsCFOP", 23}, Tecla{f.EdtCodGRP, ui::VK_F2, "FrmConsGRP", 18},
                           Tecla{f.EdtCodLocal, ui::VK_F2, "FrmConsLocaisEstoque", 1},
                           Tecla{f.EdtCFOPForaTrib, ui::VK_F3, "FrmCadCFOP", 0}}) {
        SCOPED_TRACE(t.janela);
        std::string aberta;
        // Starts at -1 so that the row expecting Tag 0 cannot pass when no window opened.
        int tag = -1;
        // The CFOP register first offers to load the missing codes: no.
        if (t.key == ui::VK_F3) OnNextModal([](ui::Form& m) { dynamic_cast<common::TfrmDialog&>(m).Nao->Click(); });
        // Answers are used up in the order they are queued. For F3 the question box takes the
        // first one, and this one is left for the register itself.
        OnNextModal([&](ui::Form& m) {
            aberta = m.Name();
            tag = m.Tag();
            m.Close();
        });
        Focus(*t.cod);
        PressKey(t.key);
        EXPECT_EQ(aberta, t.janela);
        EXPECT_EQ(tag, t.tag);
    }
    f.Close();
}

TEST_F(Consultas, CfopRegisterOffersOnlyTheMissingCodes) {
    std::vector<std::pair<std::string, std::string>> caixas;
    // Queues the answer to one box and keeps its text and title. The cast is to a reference, so a
    // window of any other kind throws instead of being answered.
    auto responde = [&](bool sim) {
        OnNextModal([&caixas, sim](ui::Form& f) {
            auto& d = dynamic_cast<common::TfrmDialog&>(f);
            caixas.emplace_back(d.Men->Caption(), d.Caption());
            (sim ? d.Sim : d.Nao)->Click();
        });
    };
    {
        // Empty table: asked, all 60 loaded, counted.
        responde(true);
        // Two answers for one opening: the first accepts the load, the second closes the box that
        // tells the count.
        responde(true);
        c::TFrmCadCFOP f(nullptr, tdb.Db(), 1, 0);
        f.SetTag(0);
        f.Show();
        ASSERT_EQ(caixas.size(), 2u);
        EXPECT_EQ(caixas[0], (std::pair<std::string, std::string>{"Gerar uma carga de CFOP?", "Carga de CFOP"}));
        EXPECT_EQ(caixas[1].first, "Registro(s) Inserido(s): 60");
        f.Close();
    }
    // Emptied so that the next opening, for which no answer is queued, can be seen to raise no box
    // at all.
    caixas.clear();
    {
        // All present: no question.
        c::TFrmCadCFOP f(nullptr, tdb.Db(), 1, 0);
        f.SetTag(0);
        f.Show();
        EXPECT_TRUE(caixas.empty());
        f.Close();
    }
    // With one of the 60 codes gone the question comes back, but the count is 1: the 59 codes
    // still there are not inserted again.
    Sql("DELETE FROM CFOP WHERE COD_CFO = 1101");
    responde(true);
    responde(true);
    c::TFrmCadCFOP f(nullptr, tdb.Db(), 1, 0);
    f.SetTag(0);
    f.Show();
    ASSERT_EQ(caixas.size(), 2u);
    EXPECT_EQ(caixas[1].first, "Registro(s) Inserido(s): 1");
    EXPECT_FALSE(f.BtnTributacoes->Enabled());
    f.Close();
}

}  // namespace
