/*
 * Builds the two dialogs that change many products at once and connects their inputs to the bulk
 * writes. Each constructor creates the edits first and then wraps the code edits in CampoCodigo
 * objects, which tie a code to its name, its search and its lookup form. The OK handlers take the
 * selected rows from the price list, ask for confirmation and permission, call MoveSecao,
 * AlteraIcms or AlteraImpostos, and show any message that comes back. Both forms hold a reference
 * to the list, which must outlive them.
 */
#include "backoffice/stock/prices/bulk_forms.h"

#include <common/data_digitada.h>

#include "backoffice/stock/prices/controles_precos.h"
#include <backoffice/stock/formularios.h>
#include <common/control_builder.h>
#include <common/data_helpers.h>

#include <platform/sys/format.h>
#include <platform/ui/extctrls.h>
#include <platform/ui/messages.h>
#include <platform/util/text.h>

namespace backoffice::stock::prices {

using platform::util::Trim;

namespace {

// One shared slot, returned by reference so that DefineConsultaCfop can assign to it. It is empty
// until something is installed.
CriaConsulta& ConsultaCfop() {
    static CriaConsulta f;
    return f;
}

// Owner and parent are separate arguments because buttons inside a group box are still owned by
// the form.
ui::Button* Botao(ui::Component* dono, ui::Control* pai, const char* texto, int x, int y) {
    auto* b = new ui::Button(dono);
    b->SetParent(pai);
    b->SetCaption(texto);
    b->SetBounds(x, y, 90, 27);
    return b;
}

// Without sub it looks for a group of the section; with sub, for a subgroup of that group. Only
// the name comes from the search, so the first field of the result stays empty.
std::optional<common::CodigoAchado> Grupo(platform::db::Database& db, int sec, int grupo, std::optional<int> sub) {
    const auto nome = NomeGrupo(db, sec, grupo, sub);
    if (!nome) return std::nullopt;
    return common::CodigoAchado{"", *nome};
}

// A code whose lookup gets the section (and group) typed as its filters.
std::function<ui::Form*()> ConsultaFiltrada(ui::Component* dono, platform::db::Database& db, CriaConsulta cria,
                                            std::function<std::map<std::string, platform::db::Value>()> filtros) {
    // The filters are computed each time the lookup opens, so they reflect what is typed at that
    // moment and not when the form was built. The database is held by reference and must outlive
    // the returned function.
    return [dono, &db, cria, filtros]() -> ui::Form* {
        // An empty creator, such as a CFOP lookup that was not installed, yields no form instead
        // of calling an empty std::function, which would throw.
        if (!cria) return nullptr;
        common::TFrmConsTabela* f = cria(dono, db);
        if (filtros) f->filtros = filtros();
        return f;
    };
}

// Keeps the order of the selection, so the last row selected is also the last product written.
std::vector<int> Codigos(const std::vector<const LinhaPreco*>& linhas) {
    std::vector<int> v;
    for (const LinhaPreco* l : linhas) v.push_back(l->CODPRO);
    return v;
}

bool Pergunta(const char* texto) {
    return ui::MessageBox(texto, "Atenção", ui::MB_YESNO | ui::MB_ICONQUESTION) == ui::IDYES;
}

}  // namespace

// The tax form copies this function while it is being constructed, so it has to be installed
// before that form is created; a later call does not reach a form already open.
void DefineConsultaCfop(CriaConsulta f) { ConsultaCfop() = std::move(f); }

// ---- TFrmAlterarSecao

TFrmAlterarSecao::TFrmAlterarSecao(ui::Component* owner, TFrmAlteraPreco& lista) : TForm(owner), lista_(lista) {
    SetName("FrmAlterarSecao");
    SetCaption("Alterar Seção/Setor Estoque");
    SetKeyPreview(true);
    SetPosition(ui::Position::ScreenCenter);
    SetClientSize(470, 230);
    const std::pair<const char*, const char*> rotulos[] = {{"Cod.Seção", "Descrição da Seção"},
                                                           {"Cod.Grupo", "Descrição do Grupo"},
                                                           {"SubGrupo", "Descrição do SubGrupo"},
                                                           {"Setor Estoque", "Descrição do Setor de Estoque"}};
    // Addresses of the members, so the loop below can assign them by index. Both arrays must keep
    // the row order of rotulos: section, group, subgroup, sector.
    common::TEdit** cods[] = {&EdtCodSec, &EdtCodGrupo, &EdtCodSub, &EdtCodSetor};
    common::TEdit** nomes[] = {&EdtNomeSec, &EdtNomeGrupo, &EdtNomeSub, &EdtNomeSetor};
    for (int i = 0; i < 4; ++i) {
        const int y = 10 + i * 44;
        common::CriaRotulo(this, this, rotulos[i].first, 10, y, 90);
        common::CriaRotulo(this, this, rotulos[i].second, 110, y, 300);
        *cods[i] = Edit(this, this, 10, y + 16, 90);
        *nomes[i] = Edit(this, this, 110, y + 16, 350, true);
    }
    BtnOK = Botao(this, this, "&OK", 270, 190);
    BtnOK->OnClick = [this](ui::Component&) { BtnOKClick(); };
    BtnCancelar = Botao(this, this, "&Cancelar", 370, 190);
    BtnCancelar->OnClick = [this](ui::Component&) { Close(); };
    // Enter moves to the next control, except on the two buttons, where the key passes through so
    // it can press them. A handled key is set to 0 so that nothing else acts on it.
    OnKeyDown = [this](ui::Component&, ui::Word& key, ui::ShiftState) {
        ui::Control* a = ActiveControl();
        if (key == ui::VK_ESCAPE) Close();
        else if (key == ui::VK_RETURN && a != BtnOK && a != BtnCancelar) SelectNext(a);
        else return;
        key = 0;
    };
    // Has to come after the edits and BtnOK exist, because it dereferences the edits and stores
    // the button as a focus target.
    Liga();
    for (auto [c, n] : std::initializer_list<std::pair<ui::Component*, const char*>>{
             {EdtCodSec, "EdtCodSec"}, {EdtNomeSec, "EdtNomeSec"}, {EdtCodGrupo, "EdtCodGrupo"},
             {EdtNomeGrupo, "EdtNomeGrupo"}, {EdtCodSub, "EdtCodSub"}, {EdtNomeSub, "EdtNomeSub"},
             {EdtCodSetor, "EdtCodSetor"}, {EdtNomeSetor, "EdtNomeSetor"}, {BtnOK, "BtnOK"}, {BtnCancelar, "BtnCancelar"}})
        c->SetName(n);
    // The starting values come from the current row alone, while OK writes to every selected row.
    // With no current row the edits stay as they were created.
    if (const LinhaPreco* l = lista_.Atual()) {
        // A code of 0 stands for none and is shown blank along with its name. A product with
        // CODGRUPO 0 therefore opens with an empty group, and confirming it unchanged writes null.
        auto poe = [](common::TEdit* c, common::TEdit* n, int cod, const std::string& nome) {
            c->SetText(cod ? std::to_string(cod) : "");
            n->SetText(cod ? nome : "");
        };
        poe(EdtCodSec, EdtNomeSec, l->CODSEC, l->NOMESECAO);
        poe(EdtCodGrupo, EdtNomeGrupo, l->CODGRUPO, l->NOMEGRUPO);
        poe(EdtCodSub, EdtNomeSub, l->SUBGRUPO, l->NOMESUBGRUPO);
        poe(EdtCodSetor, EdtNomeSetor, l->CODIGOSETORESTOQUE, l->NOMESETORESTOQUE);
    }
    Criado();
}

// Fills campos_ with one entry per code edit, each with its search, messages and lookup. The
// helper lambdas run only inside this method, but the functions they store in the definitions live
// as long as the form, so those capture locals by value.
void TFrmAlterarSecao::Liga() {
    platform::db::Database& db = lista_.Banco();
    // Text that is not a number becomes -1, so the search still runs, with -1 as the code.
    auto inteiro = [](common::TEdit* e) { return platform::sys::StrToIntDef(Trim(e->Text()), -1); };
    auto campo = [this](common::TEdit* cod, common::TEdit* nome, common::DefinicaoCampoCodigo d) {
        // Lets the user leave a wrong or empty code by going to Cancel; without it the check would
        // also run on the way out.
        d.semVerificar = [this] { return ActiveControl() == BtnCancelar; };
        campos_.push_back(std::make_unique<common::CampoCodigo>(*cod, *nome, std::move(d)));
    };
    // Section and sector: a code of their table, an empty one refused.
    auto tabela = [&](const char* t, const char* cod, const char* nome, const char* msg, const char* consulta, int tag,
                      CriaConsulta cria) {
        common::DefinicaoCampoCodigo d;
        d.busca = common::MantendoCodigo(common::BuscaNaTabela(db, t, cod, nome));
        d.mensagem = msg;
        d.vazioSemMensagem = false;
        d.consulta = consulta;
        d.tag = tag;
        d.criaConsulta = ConsultaFiltrada(this, db, std::move(cria), {});
        // Choosing a section or sector in its lookup sends the focus straight to OK.
        d.focoAposConsulta = BtnOK;
        return d;
    };
    // Group and subgroup are looked up once the codes they hang on are typed;
    // one not found is cleared with its name.
    auto nivel = [&](bool ehSub) {
        common::DefinicaoCampoCodigo d;
        // Stored beyond this call, so inteiro and ehSub are copied. The edits are read through
        // this, so each search uses the section and group as they stand at that time.
        d.busca = [this, &db, inteiro, ehSub](const std::string& c) -> std::optional<common::CodigoAchado> {
            // While the parent code is blank there is nothing to search in, so an empty result is
            // returned as found and no "não Cadastrado" message appears.
            if (Trim(EdtCodSec->Text()).empty() || (ehSub && Trim(EdtCodGrupo->Text()).empty()))
                return common::CodigoAchado{};
            const int codigo = platform::sys::StrToIntDef(c, -1);
            // With section 3, group 12 and subgroup 5 typed, the subgroup search is Grupo(db, 3,
            // 12, 5) and the group search is Grupo(db, 3, 12, nullopt).
            return ehSub ? Grupo(db, inteiro(EdtCodSec), inteiro(EdtCodGrupo), codigo)
                         : Grupo(db, inteiro(EdtCodSec), codigo, std::nullopt);
        };
        d.mensagem = ehSub ? "SubGrupo não Cadastrado" : "Grupo não Cadastrado";
        d.mensagemErro = ehSub ? "Erro ao buscar o SubGrupo" : "Erro ao buscar o grupo";
        d.limpaCodigo = true;
        d.consulta = ehSub ? "FrmConsSubGrupo" : "FrmConsGrupo";
        d.tag = 2;
        d.criaConsulta = ConsultaFiltrada(this, db, ehSub ? CriaTFrmConsSubGrupo : CriaTFrmConsGrupo, [this, ehSub] {
            // The lookup form gets 0 for a section or group that is not a number, whereas the
            // search above uses -1.
            std::map<std::string, platform::db::Value> f{
                {"SEC", platform::db::Value(platform::sys::StrToIntDef(Trim(EdtCodSec->Text()), 0))}};
            if (ehSub) f["GRUPO"] = platform::db::Value(platform::sys::StrToIntDef(Trim(EdtCodGrupo->Text()), 0));
            return f;
        });
        // After a group the subgroup comes next; after a subgroup, OK. The cast is needed because
        // a Button pointer and a TEdit pointer have no common type in a conditional expression.
        d.focoAposConsulta = ehSub ? static_cast<ui::Control*>(BtnOK) : EdtCodSub;
        return d;
    };
    campo(EdtCodSec, EdtNomeSec,
          tabela("SECAO", "COD_SEC", "NOME_SEC", kMsgSecaoNaoCadastrada, "FrmConsSecao", 19, products::CriaTFrmConsSecao));
    campo(EdtCodGrupo, EdtNomeGrupo, nivel(false));
    campo(EdtCodSub, EdtNomeSub, nivel(true));
    // The stock sector's own lookup, so a sector can be chosen.
    campo(EdtCodSetor, EdtNomeSetor,
          tabela("SETORES_ESTOQUE", "CODIGO", "DESCRICAO", kMsgSetorNaoCadastrado, "FrmConsSetorEstoque", 2,
                 products::CriaTFrmConsSetorEstoque));
}

// The field is found by the identity of its edit, not by its text or name. An edit that is not one
// of the four codes does nothing.
void TFrmAlterarSecao::Consulta(common::TEdit& e) {
    for (auto& c : campos_)
        if (&c->Codigo() == &e) c->AbreConsulta();
}

// Tells whether the focus may leave the edit: yes when heading for Cancel, otherwise whatever
// Verifica decides. The order matters, since Verifica must not run on the way to Cancel. Edits
// without a code field may always be left.
bool TFrmAlterarSecao::SaiCodigo(common::TEdit& e) {
    for (auto& c : campos_)
        if (&c->Codigo() == &e) return c->Definicao().semVerificar() || c->Verifica();
    return true;
}

// Answering No closes the form, while an empty selection, a refused permission or a failed write
// leaves it open with the typed codes intact.
void TFrmAlterarSecao::BtnOKClick() {
    const auto sel = lista_.Selecionadas();
    if (sel.empty()) {
        ui::ShowMessage(kMsgNenhumSelecionado);
        return;
    }
    if (!Pergunta(kMsgConfirmaSecao)) {
        Close();
        return;
    }
    if (!PermiteAlterar()) return;
    // The raw texts go through and MoveSecao checks them itself. The braces follow the member
    // order of DestinoSecao; all four are strings, so a swapped pair would still compile.
    const auto msg = MoveSecao(lista_.Banco(), Codigos(sel),
                               {EdtCodSec->Text(), EdtCodGrupo->Text(), EdtCodSub->Text(), EdtCodSetor->Text()});
    if (msg) {
        ui::ShowMessage(*msg);
        return;
    }
    // The code is handed over before the reload, so the selected row pointers are not used once
    // the list has been refreshed.
    lista_.Lembra(sel.back()->CODPRO);
    lista_.Recarrega();
    Close();
}

// ---- TFrmAlterarGRP

TFrmAlterarGRP::TFrmAlterarGRP(ui::Component* owner, TFrmAlteraPreco& lista) : TForm(owner), lista_(lista) {
    SetName("FrmAlterarGRP");
    SetCaption("Alterar Grupo de ICMS");
    SetKeyPreview(true);
    SetPosition(ui::Position::ScreenCenter);
    SetClientSize(640, 450);

    auto* grp = new ui::GroupBox(this);
    grp->SetCaption("Grupo de ICMS");
    grp->SetBounds(8, 8, 624, 250);
    const char* titulos[] = {"Vendas no Estado", "Vendas fora do Estado"};
    for (int lado = 0; lado < 2; ++lado) {
        auto* box = new ui::GroupBox(this);
        box->SetParent(grp);
        box->SetCaption(titulos[lado]);
        box->SetBounds(8 + lado * 308, 20, 300, 190);
        // Taxpayer first, then final consumer.
        for (int quem = 0; quem < 2; ++quem) {
            // Turns the screen position into the VendaIcms index. The right box (lado 1) with the
            // first block (quem 0) gives viContFora, which is 1; the left box with the second
            // block gives viCFEst, which is 2. The edits are thus created in the order 0, 2, 1, 3.
            const int i = quem == 0 ? (lado == 0 ? viContEst : viContFora) : (lado == 0 ? viCFEst : viCFFora);
            const int y = 18 + quem * 86;
            common::CriaRotulo(this, box, quem == 0 ? "Grupo de ICMS Contribuinte" : "Grupo de ICMS Consumidor Final", 8, y,
                           200);
            EdtICMS[i] = Edit(this, box, 8, y + 16, 50);
            EdtNomeICMS[i] = Edit(this, box, 60, y + 16, 232, true);
            common::CriaRotulo(this, box, "CFOP", 8, y + 40, 60);
            common::CriaRotulo(this, box, quem == 0 ? "CST PJ" : "CST PF", 240, y + 40, 50);
            EdtCFOP[i] = Edit(this, box, 8, y + 56, 50);
            EdtNomeCFOP[i] = Edit(this, box, 60, y + 56, 176, true);
            EdtCST[i] = Edit(this, box, 240, y + 56, 52);
            EdtCST[i]->SetMaxLength(3);
        }
    }
    BtnOKGRP = Botao(this, grp, "&OK", 424, 216);
    BtnOKGRP->OnClick = [this](ui::Component&) { BtnOKGRPClick(); };
    BtnCancelarGRP = Botao(this, grp, "&Cancelar", 524, 216);
    BtnCancelarGRP->OnClick = [this](ui::Component&) { Close(); };

    // Each group and CFOP with its lookup: Tags and the focus after a choice.
    const int tagGrupo[] = {10, 14, 11, 15}, tagCfop[] = {13, 15, 14, 16};
    platform::db::Database& db = lista_.Banco();
    auto campo = [this, &db](common::TEdit* cod, common::TEdit* nome, const char* tabela, const char* colCod,
                             const char* colNome, const char* msg, const char* consulta, int tag, CriaConsulta cria,
                             ui::Control* foco) {
        common::DefinicaoCampoCodigo d;
        d.busca = common::MantendoCodigo(common::BuscaNaTabela(db, tabela, colCod, colNome));
        d.mensagem = msg;
        d.consulta = consulta;
        d.tag = tag;
        d.criaConsulta = ConsultaFiltrada(this, db, std::move(cria), {});
        d.focoAposConsulta = foco;
        // Towards "&Cancelar" nothing is looked up; a CFOP's name is cleared then.
        const bool cfop = std::string(tabela) == "CFOP";
        // Besides answering, this changes the form: a CFOP name is blanked when the focus goes to
        // Cancel. It tests only the Cancel button of this panel, not the one under the federal
        // rates.
        d.semVerificar = [this, nome, cfop] {
            if (ActiveControl() != BtnCancelarGRP) return false;
            if (cfop) nome->SetText("");
            return true;
        };
        campos_.push_back(std::make_unique<common::CampoCodigo>(*cod, *nome, std::move(d)));
    };
    // Runs after the loops above because each field points to the next as its focus target: group
    // to CFOP, then CFOP to CST.
    for (std::size_t i = 0; i < 4; ++i) {
        campo(EdtICMS[i], EdtNomeICMS[i], "GRUPO_ICMS", "COD_GRP", "NOME_GRP", "Grupo de ICMS não Cadastrado",
              "FrmConsGRP", tagGrupo[i], CriaTFrmConsGRP, EdtCFOP[i]);
        campo(EdtCFOP[i], EdtNomeCFOP[i], "CFOP", "COD_CFO", "NOME_CFO", "CFOP não Cadastrado", "FrmConsCFOP",
              tagCfop[i], ConsultaCfop(), EdtCST[i]);
    }

    auto* fed = new ui::GroupBox(this);
    fed->SetCaption("Impostos Federais/Outras Despesas");
    fed->SetBounds(8, 266, 624, 150);
    // Builds a label with a two-decimal rate edit 16 pixels below it, inside the federal group
    // box.
    auto taxa = [this, fed](const char* t, int x, int y) {
        common::CriaRotulo(this, fed, t, x, y, 110);
        auto* e = new common::TCurrencyEdit(this);
        e->SetParent(fed);
        e->SetBounds(x, y + 16, 100, 21);
        e->SetDecimalPlaces(2);
        return e;
    };
    EdtAliqPis = taxa("Pis (%)", 8, 20);
    EdtAliqCofins = taxa("Cofins (%)", 118, 20);
    EdtAliqIR = taxa("IR (%)", 228, 20);
    EdtAliqCSLL = taxa("Cont.Social (%)", 338, 20);
    EdtAliqOutras = taxa("Outras Desp.(%)", 448, 20);
    CheckPisCofins = new ui::CheckBox(this);
    CheckPisCofins->SetParent(fed);
    CheckPisCofins->SetCaption("Isento Pis/Cofins");
    CheckPisCofins->SetBounds(8, 70, 200, 20);
    CheckPisCofins->OnClick = [this](ui::Component&) { CheckPisCofinsClick(); };
    BtnOKImpostos = Botao(this, fed, "&OK", 424, 110);
    BtnOKImpostos->OnClick = [this](ui::Component&) { BtnOKImpostosClick(); };
    BtnCancelarImpostos = Botao(this, fed, "&Cancelar", 524, 110);
    BtnCancelarImpostos->OnClick = [this](ui::Component&) { Close(); };

    // Any button keeps its Enter key, which covers both OK and Cancel pairs with one test.
    // Elsewhere Enter moves to the next control.
    OnKeyDown = [this](ui::Component&, ui::Word& key, ui::ShiftState) {
        ui::Control* a = ActiveControl();
        if (key == ui::VK_ESCAPE) {
            Close();
        } else if (key == ui::VK_RETURN && !dynamic_cast<ui::Button*>(a)) {
            SelectNext(a);
        } else {
            return;
        }
        key = 0;
    };
    const char* lados[] = {"ContEst", "ContFora", "CFEst", "CFFora"};
    for (int i = 0; i < 4; ++i) {
        const std::string l = lados[i];
        EdtICMS[i]->SetName("EdtICMS" + l);
        EdtNomeICMS[i]->SetName("EdtNomeICMS" + l);
        EdtCST[i]->SetName("EdtCST" + l);
    }
    const char* cfops[] = {"EdtCFOPVEstCont", "EdtCFOPVForaCont", "EdtCFOPVEstCF", "EdtCFOPVForaCF"};
    for (int i = 0; i < 4; ++i) {
        EdtCFOP[i]->SetName(cfops[i]);
        // Skipping the first three characters drops "Edt", so "EdtCFOPVEstCont" gives
        // "EdtNomeCFOPVEstCont".
        EdtNomeCFOP[i]->SetName(std::string("EdtNome") + (cfops[i] + 3));
    }
    for (auto [c, n] : std::initializer_list<std::pair<ui::Component*, const char*>>{
             {BtnOKGRP, "BtnOKGRP"}, {BtnCancelarGRP, "BtnCancelarGRP"}, {EdtAliqPis, "EdtAliqPis"},
             {EdtAliqCofins, "EdtAliqCofins"}, {EdtAliqIR, "EdtAliqIR"}, {EdtAliqCSLL, "EdtAliqCSLL"},
             {EdtAliqOutras, "EdtAliqOutras"}, {CheckPisCofins, "CheckPisCofins"}, {BtnOKImpostos, "BtnOKImpostos"},
             {BtnCancelarImpostos, "BtnCancelarImpostos"}})
        c->SetName(n);
    // Reloads on closing by Cancel or Escape too, since rates saved earlier in the same session of
    // the form are not yet shown in the list.
    OnClose = [this](ui::Component&, ui::CloseAction&) { lista_.Recarrega(); };
    Criado();
}

// Ticking zeroes and locks both rates. Unticking unlocks them but does not bring the old values
// back: a PIS of 1.65 stays 0 until typed again.
void TFrmAlterarGRP::CheckPisCofinsClick() {
    const bool isento = CheckPisCofins->Checked();
    if (isento) {
        EdtAliqPis->SetValue(0);
        EdtAliqCofins->SetValue(0);
    }
    EdtAliqPis->SetEnabled(!isento);
    EdtAliqCofins->SetEnabled(!isento);
    // The focus can only go to the edit once it is enabled again, hence the position after
    // SetEnabled; CanFocus covers the case where it still cannot take it.
    if (!isento && EdtAliqPis->CanFocus()) EdtAliqPis->SetFocus();
}

// Handles the ICMS panel alone; the federal rates are neither read nor written here. Blank inputs
// are reported before the selection is looked at.
void TFrmAlterarGRP::BtnOKGRPClick() {
    IcmsVendas v;
    for (std::size_t i = 0; i < 4; ++i) {
        v.Grupo[i] = EdtICMS[i]->Text();
        v.Cfop[i] = EdtCFOP[i]->Text();
        v.Cst[i] = EdtCST[i]->Text();
    }
    if (const auto m = ValidaIcms(v)) {
        ui::ShowMessage(*m);
        // Goes to the first group whichever of the twelve inputs is blank, because ValidaIcms does
        // not say which one it was.
        EdtICMSContEst->SetFocus();
        return;
    }
    const auto sel = lista_.Selecionadas();
    if (sel.empty()) {
        ui::ShowMessage(kMsgNenhumSelecionado);
        return;
    }
    // The permission is requested only after a Yes, because the second test is skipped when the
    // first fails.
    if (!Pergunta(kMsgConfirmaGrupoIcms) || !PermiteAlterar()) return;
    // Codes that are filled in but not numeric get past ValidaIcms and are refused here, for
    // example a CFOP of "51x2".
    if (const auto m = AlteraIcms(lista_.Banco(), Codigos(sel), v)) {
        ui::ShowMessage(*m);
        return;
    }
    lista_.Lembra(sel.back()->CODPRO);
    lista_.Recarrega();
}

// Handles the federal panel alone, with no check of the ICMS inputs. The form stays open
// afterwards, whatever the outcome.
void TFrmAlterarGRP::BtnOKImpostosClick() {
    const auto sel = lista_.Selecionadas();
    if (sel.empty()) {
        ui::ShowMessage(kMsgNenhumSelecionado);
        return;
    }
    // A rate it cannot read is refused naming its field, never saved as 0.
    if (!common::CamposValidos({EdtAliqPis, EdtAliqCofins, EdtAliqIR, EdtAliqCSLL, EdtAliqOutras})) return;
    if (!Pergunta(kMsgConfirmaImpostos) || !PermiteAlterar()) return;
    auto c = [](common::TCurrencyEdit* e) { return Currency::FromDouble(e->Value()); };
    // The order must match ImpostosFederais: the five rates share one type, so a swapped pair
    // would compile and store the values in the wrong columns.
    const ImpostosFederais v{c(EdtAliqPis), c(EdtAliqCofins), c(EdtAliqIR), c(EdtAliqCSLL), c(EdtAliqOutras),
                             CheckPisCofins->Checked()};
    if (const auto m = AlteraImpostos(lista_.Banco(), Codigos(sel), v)) {
        ui::ShowMessage(*m);
        return;
    }
    // The list keeps its selection for the other panel; it reloads when this form closes.
    lista_.Lembra(sel.back()->CODPRO);
}

}  // namespace backoffice::stock::prices
