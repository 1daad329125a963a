#include "backoffice/stock/prices/bulk_forms.h"

#include <backoffice/stock/formularios.h>
#include <common/data_helpers.h>

#include <platform/db/query.h>
#include <platform/db/transaction.h>
#include <platform/sys/format.h>
#include <platform/ui/extctrls.h>
#include <platform/ui/messages.h>
#include <platform/util/text.h>

namespace backoffice::stock::prices {

using platform::util::Trim;

namespace {

CriaConsulta& ConsultaCfop() {
    static CriaConsulta f;
    return f;
}

common::TEdit* Edit(ui::Component* dono, ui::Control* pai, int x, int y, int w, bool leitura = false) {
    auto* e = new common::TEdit(dono);
    e->SetParent(pai);
    e->SetBounds(x, y, w, 21);
    e->SetReadOnly(leitura);
    e->SetTabStop(!leitura);
    return e;
}

void Rotulo(ui::Component* dono, ui::Control* pai, const std::string& texto, int x, int y, int w) {
    auto* l = new ui::Label(dono);
    l->SetParent(pai);
    l->SetCaption(texto);
    l->SetBounds(x, y, w, 16);
}

ui::Button* Botao(ui::Component* dono, ui::Control* pai, const char* texto, int x, int y) {
    auto* b = new ui::Button(dono);
    b->SetParent(pai);
    b->SetCaption(texto);
    b->SetBounds(x, y, 90, 27);
    return b;
}

void SoDigitos(common::TEdit& e) {
    e.OnKeyPress = [](ui::Component&, char32_t& c) {
        if (!((c >= '0' && c <= '9') || c == 8 || c == 13)) c = 0;
    };
}

// Opens the lookup modally; its choice fills code and name.
void AbreConsulta(ui::Component* dono, platform::db::Database& db, const CodigoComNome& c,
                  const std::map<std::string, platform::db::Value>& filtros = {}) {
    if (!c.Consulta) return;
    std::unique_ptr<common::TFrmConsTabela> f(c.Consulta(dono, db));
    if (!f) return;
    f->filtros = filtros;
    common::ReceptorTemporario r(f->Definicao().nome, c.Tag, [&c](const common::Escolha& e) {
        c.Codigo->SetText(e.codigo);
        c.Nome->SetText(e.nome);
        if (c.Proximo && c.Proximo->CanFocus()) c.Proximo->SetFocus();
    });
    f->SetTag(c.Tag);
    f->ShowModal();
}

// The name of the code; an unknown code clears nothing but the name and
// shows the message, and the code keeps the focus.
bool ConfereNome(platform::db::Database& db, const CodigoComNome& c) {
    platform::db::Transaction tr(db);
    platform::db::Query q(db, tr);
    c.Nome->SetText(common::BuscaDescricao(c.Tabela, Trim(c.Codigo->Text()), c.ColunaCodigo, c.ColunaNome, tr, q));
    if (!c.Nome->Text().empty()) return true;
    ui::ShowMessage(c.Ausente);
    c.Codigo->SetFocus();
    return false;
}

// The description of a group (and subgroup) of a section; "" when absent.
// Database errors propagate.
std::string NomeGrupo(platform::db::Database& db, int sec, int grupo, std::optional<int> sub) {
    platform::db::Transaction tr(db);
    tr.StartTransaction();
    platform::db::Query q(db, tr);
    q.SetSQL(sub ? "SELECT DESCRICAO FROM SECAO_GRUPO_SUBGRUPO WHERE COD_SEC = :SEC AND COD_GRUPO = :GRUPO "
                   "AND COD_SUBGRUPO = :SUB"
                 : "SELECT DESCRICAO FROM SECAO_GRUPO WHERE COD_SEC = :SEC AND COD_GRUPO = :GRUPO");
    q.ParamByName("SEC").SetAsInteger(sec);
    q.ParamByName("GRUPO").SetAsInteger(grupo);
    if (sub) q.ParamByName("SUB").SetAsInteger(*sub);
    q.Open();
    const std::string nome = q.Eof() ? "" : q.Fields(0).AsString();
    q.Close();
    tr.Commit();
    return nome;
}

std::vector<int> Codigos(const std::vector<const LinhaPreco*>& linhas) {
    std::vector<int> v;
    for (const LinhaPreco* l : linhas) v.push_back(l->CODPRO);
    return v;
}

bool Pergunta(const char* texto) {
    return ui::MessageBox(texto, "Atenção", ui::MB_YESNO | ui::MB_ICONQUESTION) == ui::IDYES;
}

}  // namespace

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
    common::TEdit** cods[] = {&EdtCodSec, &EdtCodGrupo, &EdtCodSub, &EdtCodSetor};
    common::TEdit** nomes[] = {&EdtNomeSec, &EdtNomeGrupo, &EdtNomeSub, &EdtNomeSetor};
    for (int i = 0; i < 4; ++i) {
        const int y = 10 + i * 44;
        Rotulo(this, this, rotulos[i].first, 10, y, 90);
        Rotulo(this, this, rotulos[i].second, 110, y, 300);
        *cods[i] = Edit(this, this, 10, y + 16, 90);
        *nomes[i] = Edit(this, this, 110, y + 16, 350, true);
        common::TEdit* e = *cods[i];
        SoDigitos(*e);
        e->OnExit = [this, e](ui::Component&) { SaiCodigo(*e); };
    }
    BtnOK = Botao(this, this, "&OK", 270, 190);
    BtnOK->OnClick = [this](ui::Component&) { BtnOKClick(); };
    BtnCancelar = Botao(this, this, "&Cancelar", 370, 190);
    BtnCancelar->OnClick = [this](ui::Component&) { Close(); };
    OnKeyDown = [this](ui::Component&, ui::Word& key, ui::ShiftState) {
        ui::Control* a = ActiveControl();
        if (key == ui::VK_ESCAPE) Close();
        else if (key == ui::VK_F2 && (a == EdtCodSec || a == EdtCodGrupo || a == EdtCodSub || a == EdtCodSetor))
            Consulta(*static_cast<common::TEdit*>(a));
        else if (key == ui::VK_RETURN && a != BtnOK && a != BtnCancelar) SelectNext(a);
        else return;
        key = 0;
    };
    if (const LinhaPreco* l = lista_.Atual()) {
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

void TFrmAlterarSecao::Consulta(common::TEdit& e) {
    platform::db::Database& db = lista_.Banco();
    CodigoComNome c;
    std::map<std::string, platform::db::Value> filtros;
    const int sec = platform::sys::StrToIntDef(Trim(EdtCodSec->Text()), 0);
    if (&e == EdtCodSec) {
        c = {EdtCodSec, EdtNomeSec, "", "", "", "", products::CriaTFrmConsSecao, 19, BtnOK};
    } else if (&e == EdtCodGrupo) {
        c = {EdtCodGrupo, EdtNomeGrupo, "", "", "", "", CriaTFrmConsGrupo, 2, EdtCodSub};
        filtros["SEC"] = platform::db::Value(sec);
    } else if (&e == EdtCodSub) {
        c = {EdtCodSub, EdtNomeSub, "", "", "", "", CriaTFrmConsSubGrupo, 2, BtnOK};
        filtros["SEC"] = platform::db::Value(sec);
        filtros["GRUPO"] = platform::db::Value(platform::sys::StrToIntDef(Trim(EdtCodGrupo->Text()), 0));
    } else {
        // The stock sector's own lookup, so a sector can be chosen.
        c = {EdtCodSetor, EdtNomeSetor, "", "", "", "", products::CriaTFrmConsSetorEstoque, 2, BtnOK};
    }
    AbreConsulta(this, db, c, filtros);
}

bool TFrmAlterarSecao::SaiCodigo(common::TEdit& e) {
    if (ActiveControl() == BtnCancelar) return true;
    platform::db::Database& db = lista_.Banco();
    if (&e == EdtCodSec)
        return ConfereNome(db, {EdtCodSec, EdtNomeSec, "SECAO", "COD_SEC", "NOME_SEC", kMsgSecaoNaoCadastrada, {}, 0, {}});
    if (&e == EdtCodSetor)
        return ConfereNome(db, {EdtCodSetor, EdtNomeSetor, "SETORES_ESTOQUE", "CODIGO", "DESCRICAO",
                                kMsgSetorNaoCadastrado, {}, 0, {}});
    const std::string sec = Trim(EdtCodSec->Text()), grupo = Trim(EdtCodGrupo->Text());
    const bool ehGrupo = &e == EdtCodGrupo;
    common::TEdit* nome = ehGrupo ? EdtNomeGrupo : EdtNomeSub;
    const std::string sub = Trim(EdtCodSub->Text());
    if (sec.empty() || grupo.empty() || (!ehGrupo && sub.empty())) {
        nome->SetText("");
        return true;
    }
    try {
        const int s = platform::sys::StrToIntDef(sec, -1), g = platform::sys::StrToIntDef(grupo, -1);
        const std::string achado =
            NomeGrupo(db, s, g, ehGrupo ? std::nullopt : std::optional<int>(platform::sys::StrToIntDef(sub, -1)));
        if (!achado.empty()) {
            nome->SetText(achado);
            return true;
        }
        e.SetText("");
        nome->SetText("");
        ui::ShowMessage(ehGrupo ? "Grupo não Cadastrado" : "SubGrupo não Cadastrado");
        e.SetFocus();
    } catch (const std::exception&) {
        ui::ShowMessage(ehGrupo ? "Erro ao buscar o grupo" : "Erro ao buscar o SubGrupo");
    }
    return false;
}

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
    const auto msg = MoveSecao(lista_.Banco(), Codigos(sel),
                               {EdtCodSec->Text(), EdtCodGrupo->Text(), EdtCodSub->Text(), EdtCodSetor->Text()});
    if (msg) {
        ui::ShowMessage(*msg);
        return;
    }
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
            const int i = quem == 0 ? (lado == 0 ? viContEst : viContFora) : (lado == 0 ? viCFEst : viCFFora);
            const int y = 18 + quem * 86;
            Rotulo(this, box, quem == 0 ? "Grupo de ICMS Contribuinte" : "Grupo de ICMS Consumidor Final", 8, y, 200);
            EdtICMS[i] = Edit(this, box, 8, y + 16, 50);
            EdtNomeICMS[i] = Edit(this, box, 60, y + 16, 232, true);
            Rotulo(this, box, "CFOP", 8, y + 40, 60);
            Rotulo(this, box, quem == 0 ? "CST PJ" : "CST PF", 240, y + 40, 50);
            EdtCFOP[i] = Edit(this, box, 8, y + 56, 50);
            EdtNomeCFOP[i] = Edit(this, box, 60, y + 56, 176, true);
            EdtCST[i] = Edit(this, box, 240, y + 56, 52);
            EdtCST[i]->SetMaxLength(3);
            SoDigitos(*EdtICMS[i]);
            SoDigitos(*EdtCFOP[i]);
        }
    }
    BtnOKGRP = Botao(this, grp, "&OK", 424, 216);
    BtnOKGRP->OnClick = [this](ui::Component&) { BtnOKGRPClick(); };
    BtnCancelarGRP = Botao(this, grp, "&Cancelar", 524, 216);
    BtnCancelarGRP->OnClick = [this](ui::Component&) { Close(); };

    // Each group and CFOP with its lookup: Tags and the focus after a choice.
    const int tagGrupo[] = {10, 14, 11, 15}, tagCfop[] = {13, 15, 14, 16};
    for (int i = 0; i < 4; ++i) {
        codigos_.push_back({EdtICMS[i], EdtNomeICMS[i], "GRUPO_ICMS", "COD_GRP", "NOME_GRP",
                            "Grupo de ICMS não Cadastrado", CriaTFrmConsGRP, tagGrupo[i], EdtCFOP[i]});
        codigos_.push_back({EdtCFOP[i], EdtNomeCFOP[i], "CFOP", "COD_CFO", "NOME_CFO", "CFOP não Cadastrado",
                            ConsultaCfop(), tagCfop[i], EdtCST[i]});
    }
    for (std::size_t k = 0; k < codigos_.size(); ++k) {
        common::TEdit* e = codigos_[k].Codigo;
        const bool cfop = k % 2 == 1;
        e->OnExit = [this, k, cfop](ui::Component&) {
            const CodigoComNome& c = codigos_[k];
            if (ActiveControl() == BtnCancelarGRP) {
                if (cfop) c.Nome->SetText("");
                return;
            }
            if (!Trim(c.Codigo->Text()).empty()) ConfereNome(lista_.Banco(), c);
            else c.Nome->SetText("");
        };
    }

    auto* fed = new ui::GroupBox(this);
    fed->SetCaption("Impostos Federais/Outras Despesas");
    fed->SetBounds(8, 266, 624, 150);
    auto taxa = [this, fed](const char* t, int x, int y) {
        Rotulo(this, fed, t, x, y, 110);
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

    OnKeyDown = [this](ui::Component&, ui::Word& key, ui::ShiftState) {
        ui::Control* a = ActiveControl();
        if (key == ui::VK_ESCAPE) {
            Close();
        } else if (key == ui::VK_F2) {
            for (const CodigoComNome& c : codigos_)
                if (a == c.Codigo) AbreConsulta(this, lista_.Banco(), c);
        } else if (key == ui::VK_RETURN && !dynamic_cast<ui::Button*>(a)) {
            SelectNext(a);
        } else {
            return;
        }
        key = 0;
    };
    OnClose = [this](ui::Component&, ui::CloseAction&) { lista_.Recarrega(); };
    Criado();
}

void TFrmAlterarGRP::CheckPisCofinsClick() {
    const bool isento = CheckPisCofins->Checked();
    if (isento) {
        EdtAliqPis->SetValue(0);
        EdtAliqCofins->SetValue(0);
    }
    EdtAliqPis->SetEnabled(!isento);
    EdtAliqCofins->SetEnabled(!isento);
    if (!isento && EdtAliqPis->CanFocus()) EdtAliqPis->SetFocus();
}

void TFrmAlterarGRP::BtnOKGRPClick() {
    IcmsVendas v;
    for (std::size_t i = 0; i < 4; ++i) {
        v.Grupo[i] = EdtICMS[i]->Text();
        v.Cfop[i] = EdtCFOP[i]->Text();
        v.Cst[i] = EdtCST[i]->Text();
    }
    if (const auto m = ValidaIcms(v)) {
        ui::ShowMessage(*m);
        EdtICMSContEst->SetFocus();
        return;
    }
    const auto sel = lista_.Selecionadas();
    if (sel.empty()) {
        ui::ShowMessage(kMsgNenhumSelecionado);
        return;
    }
    if (!Pergunta(kMsgConfirmaGrupoIcms) || !PermiteAlterar()) return;
    if (const auto m = AlteraIcms(lista_.Banco(), Codigos(sel), v)) {
        ui::ShowMessage(*m);
        return;
    }
    lista_.Lembra(sel.back()->CODPRO);
    lista_.Recarrega();
}

void TFrmAlterarGRP::BtnOKImpostosClick() {
    const auto sel = lista_.Selecionadas();
    if (sel.empty()) {
        ui::ShowMessage(kMsgNenhumSelecionado);
        return;
    }
    if (!Pergunta(kMsgConfirmaImpostos) || !PermiteAlterar()) return;
    auto c = [](common::TCurrencyEdit* e) { return Currency::FromDouble(e->Value()); };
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
