#include <common/table_register_forms.h>

#include <platform/sys/format.h>
#include <platform/ui/messages.h>
#include <platform/util/text.h>

namespace common {

using platform::util::Trim;

// ---- register base ----

TFrmCadastroTabela::TFrmCadastroTabela(ui::Component* owner, platform::db::Database&,
                                       std::unique_ptr<RegistroCadastro> logica, const std::string& nomeCodigo,
                                       bool codigoEditavel, Disposicao disposicao)
    : TFrmCadastroNovo(owner, !disposicao.barraPropria),
      logica_(std::move(logica)),
      codigoEditavel_(codigoEditavel),
      disp_(disposicao) {
    rotuloCodigo = Rotulo("Código", y_);
    codigo = new common::TAlignedit(this);
    codigo->SetName(nomeCodigo);
    codigo->SetParent(Panel1);
    codigo->SetBounds(disp_.entradaX, y_, disp_.codigoLargura, 22);
    codigo->SetReadOnly(true);
    y_ += disp_.passo;
    OnShow = [this](ui::Component&) { FormShow(); };
    OnClose = [this](ui::Component&, ui::CloseAction&) {
        if (Logica().Transacao().InTransaction()) Logica().Transacao().Commit();
    };
}

ui::Label* TFrmCadastroTabela::Rotulo(const std::string& texto, int y, int x) {
    auto* l = new ui::Label(this);
    l->SetParent(Destino());
    l->SetCaption(texto);
    l->SetBounds(x < 0 ? disp_.rotuloX : x, y + 3, disp_.rotuloLargura, 16);
    return l;
}

void TFrmCadastroTabela::Liga(const std::string& coluna, ui::Control* controle,
                              std::vector<std::pair<std::string, std::string>> itens) {
    ligacoes_.push_back({coluna, controle, std::move(itens)});
}

TEdit* TFrmCadastroTabela::Texto(const std::string& coluna, const std::string& nome, const std::string& rotulo,
                                 int maximo, bool maiusculas, int largura) {
    Rotulo(rotulo, y_);
    auto* e = new TEdit(this);
    e->SetName(nome);
    e->SetParent(Destino());
    e->SetBounds(disp_.entradaX, y_, largura, 22);
    e->SetMaxLength(maximo);
    if (maiusculas) e->SetCharCase(ui::CharCase::UpperCase);
    y_ += disp_.passo;
    if (!coluna.empty()) ligacoes_.push_back({coluna, e, {}});
    return e;
}

TMaskEdit* TFrmCadastroTabela::Mascara(const std::string& coluna, const std::string& nome, const std::string& rotulo,
                                       const std::string& mascara, int largura) {
    Rotulo(rotulo, y_);
    auto* e = new TMaskEdit(this);
    e->SetName(nome);
    e->SetParent(Destino());
    e->SetBounds(disp_.entradaX, y_, largura, 22);
    e->SetEditMask(mascara);
    y_ += disp_.passo;
    if (!coluna.empty()) ligacoes_.push_back({coluna, e, {}});
    return e;
}

TMemo* TFrmCadastroTabela::Memo(const std::string& coluna, const std::string& nome, const std::string& rotulo,
                                int maximo, int altura) {
    Rotulo(rotulo, y_);
    auto* m = new TMemo(this);
    m->SetName(nome);
    m->SetParent(Destino());
    m->SetBounds(disp_.entradaX, y_, 300, altura);
    m->SetMaxLength(maximo);
    y_ += altura + 8;
    if (!coluna.empty()) ligacoes_.push_back({coluna, m, {}});
    return m;
}

TComboBox* TFrmCadastroTabela::Lista(const std::string& coluna, const std::string& nome, const std::string& rotulo,
                                     const std::vector<std::pair<std::string, std::string>>& itens, int largura) {
    Rotulo(rotulo, y_);
    auto* c = new TComboBox(this);
    c->SetName(nome);
    c->SetParent(Destino());
    c->SetStyle(ui::ComboStyle::DropDownList);
    for (const auto& i : itens) c->Items().Add(i.first);
    c->SetBounds(disp_.entradaX, y_, largura, 22);
    y_ += disp_.passo;
    if (!coluna.empty()) ligacoes_.push_back({coluna, c, itens});
    return c;
}

ui::CheckBox* TFrmCadastroTabela::Marca(const std::string& coluna, const std::string& nome, const std::string& rotulo) {
    auto* c = new ui::CheckBox(this);
    c->SetName(nome);
    c->SetParent(Destino());
    c->SetCaption(rotulo);
    c->SetBounds(disp_.entradaX, y_, 320, 20);
    y_ += 26;
    if (!coluna.empty()) ligacoes_.push_back({coluna, c, {}});
    return c;
}

common::TCurrencyEdit* TFrmCadastroTabela::Valor(const std::string& coluna, const std::string& nome,
                                                 const std::string& rotulo, int decimais) {
    Rotulo(rotulo, y_);
    auto* e = new common::TCurrencyEdit(this);
    e->SetName(nome);
    e->SetParent(Destino());
    e->SetDecimalPlaces(decimais);
    e->SetBounds(disp_.entradaX, y_, 100, 22);
    y_ += disp_.passo;
    if (!coluna.empty()) ligacoes_.push_back({coluna, e, {}});
    return e;
}

ui::RadioGroup* TFrmCadastroTabela::Radio(const std::string& coluna, const std::string& nome, const std::string& rotulo,
                                          const std::vector<std::pair<std::string, std::string>>& itens) {
    auto* r = new ui::RadioGroup(this);
    r->SetName(nome);
    r->SetParent(Destino());
    r->SetCaption(rotulo);
    r->SetColumns(static_cast<int>(itens.size()));
    for (const auto& i : itens) r->Items().Add(i.first);
    r->SetBounds(disp_.entradaX, y_, 260, 44);
    y_ += 52;
    if (!coluna.empty()) ligacoes_.push_back({coluna, r, itens});
    return r;
}

void TFrmCadastroTabela::PoeEm(ui::Control* pai, int y) {
    destino_ = pai;
    y_ = y;
}

void TFrmCadastroTabela::Termina(int largura, int altura) {
    SetClientSize(largura, altura > 0 ? altura : y_ + 52 + 24 + 10);
    Criado();
}

ui::Control* TFrmCadastroTabela::ControleDe(const std::string& coluna) const {
    for (const auto& l : ligacoes_)
        if (l.coluna == coluna) return l.controle;
    return nullptr;
}

Valores TFrmCadastroTabela::LeValores() const {
    Valores v;
    for (const auto& l : ligacoes_) {
        std::string t;
        if (auto* m = dynamic_cast<ui::MaskEdit*>(l.controle)) {
            // A mask that keeps its literals stores them, its unfilled places as blanks (an empty
            // postal code "     -   "), never the underscores it shows.
            const std::string& mascara = m->EditMask();
            t = mascara.find(";1;") != std::string::npos ? m->Text() : m->EditText();
        }
        else if (auto* ce = dynamic_cast<ui::CurrencyEdit*>(l.controle)) t = platform::sys::FloatToStr(ce->Value());
        else if (auto* rg = dynamic_cast<ui::RadioGroup*>(l.controle)) {
            const auto i = static_cast<std::size_t>(rg->ItemIndex());
            if (rg->ItemIndex() >= 0 && i < l.itens.size()) t = l.itens[i].second;
        } else if (auto* e = dynamic_cast<ui::CustomEdit*>(l.controle)) t = e->Text();
        else if (auto* memo = dynamic_cast<ui::Memo*>(l.controle)) t = memo->Text();
        else if (auto* c = dynamic_cast<ui::ComboBox*>(l.controle)) {
            const auto i = static_cast<std::size_t>(c->ItemIndex());
            if (c->ItemIndex() >= 0 && i < l.itens.size()) t = l.itens[i].second;
            // A list tied without codes stores its position (-1 for none).
            if (l.itens.empty()) t = std::to_string(c->ItemIndex());
        } else if (auto* ck = dynamic_cast<ui::CheckBox*>(l.controle)) t.assign(1, ck->Checked() ? 'S' : 'N');
        v.insert_or_assign(l.coluna, std::move(t));
    }
    return v;
}

void TFrmCadastroTabela::Preenche(const Valores& v) {
    auto valor = [&](const std::string& c) {
        auto it = v.find(c);
        return it == v.end() ? std::string() : it->second;
    };
    codigo->SetText(valor(Logica().Definicao().chave));
    for (const auto& l : ligacoes_) {
        const std::string s = valor(l.coluna);
        if (auto* ce = dynamic_cast<ui::CurrencyEdit*>(l.controle)) ce->SetValue(platform::sys::StrToFloatDef(Trim(s), 0));
        else if (auto* rg = dynamic_cast<ui::RadioGroup*>(l.controle)) {
            rg->SetItemIndex(-1);
            for (std::size_t i = 0; i < l.itens.size(); ++i)
                if (l.itens[i].second == Trim(s)) rg->SetItemIndex(static_cast<int>(i));
        } else if (auto* e = dynamic_cast<ui::CustomEdit*>(l.controle)) e->SetText(s);
        else if (auto* memo = dynamic_cast<ui::Memo*>(l.controle)) memo->SetText(s);
        else if (auto* c = dynamic_cast<ui::ComboBox*>(l.controle)) {
            c->SetItemIndex(-1);
            for (std::size_t i = 0; i < l.itens.size(); ++i)
                if (l.itens[i].second == Trim(s)) c->SetItemIndex(static_cast<int>(i));
            if (l.itens.empty()) c->SetItemIndex(platform::sys::StrToIntDef(Trim(s), -1));
        } else if (auto* ck = dynamic_cast<ui::CheckBox*>(l.controle)) ck->SetChecked(Trim(s) == "S");
    }
    if (chaveTexto_) chaveTexto_->SetText(Trim(valor(Logica().Definicao().chave)));
}

void TFrmCadastroTabela::Mensagem(const Resultado& r) {
    if (r.avisado) return;
    if (r.alerta) {
        ui::MessageBox(r.mensagem, r.titulo, ui::MB_OK | ui::MB_ICONWARNING);
        return;
    }
    if (r.titulo == "Aviso") {
        common::MostraSemPermissao();
        return;
    }
    ui::ShowMessage(r.mensagem);
    if (auto* c = ControleDe(r.campo); c && c->CanFocus()) c->SetFocus();
}

void TFrmCadastroTabela::FormShow() {
    if (Tag() == 0) {
        inserindo = true;
        if (Logica().Pode("I")) {
            Botoes('N');
            Padroes();
            codigo->SetReadOnly(!codigoEditavel_);
            if (chaveTexto_) chaveTexto_->SetReadOnly(false);
            if (focoNovo_ && focoNovo_->CanFocus()) focoNovo_->SetFocus();
        } else {
            common::MostraSemPermissao();
            Botoes('C');
        }
    } else if (Tag() == 1) {
        Botoes('G');
    }
}

void TFrmCadastroTabela::BtnNovoClick() {
    TFrmCadastroNovo::BtnNovoClick();
    inserindo = true;
    if (!Logica().Pode("I")) {
        common::MostraSemPermissao();
        if (novoSemDireitoCancela_) Botoes('C');
        return;
    }
    Botoes('N');
    Padroes();
    codigo->SetReadOnly(!codigoEditavel_);
    if (chaveTexto_) chaveTexto_->SetReadOnly(false);
    if (focoNovo_ && focoNovo_->CanFocus()) focoNovo_->SetFocus();
}

void TFrmCadastroTabela::BtnAlterarClick() {
    if (!Logica().Pode("A")) return common::MostraSemPermissao();
    inserindo = false;
    Botoes('A');
    codigo->SetReadOnly(true);
    if (chaveTexto_) chaveTexto_->SetReadOnly(true);
    if (auto* f = focoAlterar_ ? focoAlterar_ : focoNovo_; f && f->CanFocus()) f->SetFocus();
}

bool TFrmCadastroTabela::BtnGravarClick() {
    if (!TFrmCadastroNovo::BtnGravarClick()) return false;
    std::optional<int> cod;
    if (!inserindo || !Trim(codigo->Text()).empty()) {
        int n = 0;
        if (platform::sys::TryStrToInt(Trim(codigo->Text()), n)) cod = n;
    }
    Valores valores;
    try {
        valores = LeValores();
    } catch (const std::exception&) {
        // A value of the form that is not one (a date ...) fails the save.
        Mensagem(Resultado{false, Logica().Definicao().erroGravar, "", "", 0});
        AposGravar(false);
        return false;
    }
    // The register's own step runs once the rights and the table's checks
    // pass; otherwise the save below refuses as it always did.
    if (Logica().Pode(inserindo ? "I" : "A") && Logica().Verifica(valores).ok) {
        if (auto antes = AntesDeGravar(valores); !antes.ok) {
            Mensagem(antes);
            return false;
        }
    }
    const auto r = chaveTexto_ ? Logica().GravarTexto(inserindo, valores, chaveTexto_->Text(), Pais())
                               : Logica().Gravar(inserindo, valores, Pais(), cod);
    if (!r.ok) {
        Mensagem(r);
        // A refused check stops before the save; a failed save still counts.
        if ((r.titulo.empty() || r.alerta) && r.campo.empty()) AposGravar(false);
        return false;
    }
    if (!chaveTexto_) codigo->SetText(std::to_string(r.codigo));
    Botoes('G');
    AposGravar(true);
    return true;
}

void TFrmCadastroTabela::BtnCancelarClick() {
    TFrmCadastroNovo::BtnCancelarClick();
    Botoes('C');
}

void TFrmCadastroTabela::BtnExcluirClick() {
    TFrmCadastroNovo::BtnExcluirClick();
    const std::string chave = Trim(chaveTexto_ ? chaveTexto_->Text() : codigo->Text());
    int n = 0;
    if (chaveTexto_ ? chave.empty() : !platform::sys::TryStrToInt(chave, n)) return;
    const bool excluiu = chaveTexto_ ? Exclui([&] { return Logica().PodeExcluirTexto(chave, Pais()); },
                                              [&] { return Logica().ExcluirTexto(chave, Pais()); })
                                     : ExcluiCodigo(n);
    // Cleared only once the row is really gone.
    if (excluiu) Botoes('E');
}

bool TFrmCadastroTabela::ExcluiCodigo(int n) {
    return Exclui([&] { return Logica().PodeExcluir(n, Pais()); }, [&] { return Logica().Excluir(n, Pais()); });
}

bool TFrmCadastroTabela::Exclui(const std::function<Resultado()>& pode, const std::function<Resultado()>& exclui) {
    auto r = pode();
    if (!r.ok) return Mensagem(r), false;
    if (!ConfirmaExclusao()) return false;
    // Through the register: the parents' codes and the rows that go with it.
    r = exclui();
    if (!r.ok) return Mensagem(r), false;
    return true;
}

bool TFrmCadastroTabela::ConfirmaExclusao() {
    return ui::MessageBox(perguntaExclusao_, "Exclusão", ui::MB_YESNO | ui::MB_ICONQUESTION | ui::MB_DEFBUTTON2) ==
           ui::IDYES;
}

bool TFrmCadastroTabela::NaBarra() const {
    if (!ToolBar1) return false;
    for (auto* b : {BtnNovo, BtnGravar, BtnCancelar, BtnAlterar, BtnExcluir, BtnConsultar, BtnSair})
        if (b->Focused()) return true;
    return ToolBar1->Focused();
}

void TFrmCadastroTabela::ChaveTexto(common::TEdit* chave) {
    chaveTexto_ = chave;
    codigo->SetVisible(false);
    rotuloCodigo->SetVisible(false);
}

void TFrmCadastroTabela::BtnConsultarClick() {
    auto* c = CriaConsulta();
    if (!c) return;
    ReceptorTemporario r(c->Definicao().nome, 0, [this](const Escolha& e) {
        int n = 0;
        if (chaveTexto_) MostraChave(e.codigo);
        else if (platform::sys::TryStrToInt(e.codigo, n)) MostraCodigo(n);
    });
    c->SetTag(0);
    c->ShowModal();
    delete c;
}

void TFrmCadastroTabela::Mostra(const Valores& v) {
    SetTag(1);
    LimpaCampos();
    HabilitaCampos(false);
    Preenche(v);
    FormShow();
    if (!Showing()) Show();  // a register made for the choice is shown (Visible() is only its property)
}

bool TFrmCadastroTabela::MostraCodigo(int cod) {
    auto v = Logica().Ler(cod, Pais());
    if (!v) return false;
    Mostra(*v);
    return true;
}

bool TFrmCadastroTabela::MostraChave(const std::string& chave) {
    auto v = Logica().LerTexto(chave, Pais());
    if (!v) return false;
    Mostra(*v);
    return true;
}

std::vector<std::pair<std::string, ui::Control*>> TFrmCadastroTabela::Ligados() const {
    std::vector<std::pair<std::string, ui::Control*>> r;
    for (const auto& l : ligacoes_) r.emplace_back(l.coluna, l.controle);
    return r;
}

// ---- lookup base ----

TFrmConsTabela::TFrmConsTabela(ui::Component* owner, platform::db::Database& db, DefinicaoConsulta def,
                               const std::string& titulo, const std::vector<ColunaGrade>& colunas, Regra regra)
    : TFrmConsNovo(owner), def_(std::move(def)), regra_(std::move(regra)), q_(db) {
    SetName(def_.nome);
    SetCaption(titulo);
    ds_ = new ui::DataSource(this);
    ds_->SetDataSet(&q_);
    DBGrid->SetDataSource(ds_);
    for (const auto& c : colunas) DBGrid->AddColumn(c.campo, c.titulo, c.largura);
    OfereceTiposDesde(def_.primeiroTipo);
    BtnOK->OnClick = [this](ui::Component&) { BtnOKClick(); };
    BtnLocalizar->OnClick = [this](ui::Component&) { BtnLocalizarClick(); };
    DBGrid->OnDblClick = [this](ui::Component&) { BtnLocalizarClick(); };
    OnClose = [this](ui::Component&, ui::CloseAction&) { FormClose(); };
    Criado();
}

TFrmConsTabela::~TFrmConsTabela() {
    DBGrid->SetDataSource(nullptr);
    ds_->SetDataSet(nullptr);
}

void TFrmConsTabela::FormShow() {
    TFrmConsNovo::FormShow();
    ComboCons->SetItemIndex(LeTipoConsulta(def_));
    ComboConsChange();
}

void TFrmConsTabela::BtnOKClick() {
    Pesquisa(def_, q_, TipoAtual(), EdtCons->Text(), filtros);
    if (DBGrid->CanFocus()) DBGrid->SetFocus();
}

void TFrmConsTabela::BtnLocalizarClick() {
    if (!q_.Active() || q_.IsEmpty()) return;
    const auto e = Entregar(def_, Tag(), EscolhaAtual(q_, def_.colunaCodigo, def_.colunaNome), regra_);
    if (!e.mensagem.empty()) ui::ShowMessage(e.mensagem);
    if (e.fecha) Close();
}

void TFrmConsTabela::FormClose() {
    auto& tr = q_.GetTransaction();
    if (tr.InTransaction()) tr.Commit();
    q_.Close();
    GravaTipoConsulta(def_, ComboCons->ItemIndex());
}

ReceptorTemporario::ReceptorTemporario(const std::string& consulta, int tag, Receptor r)
    : consulta_(consulta), tag_(tag) {
    if (const Receptor* a = ReceptoresDe(consulta_).Busca(tag_)) anterior_ = *a;
    ReceptoresDe(consulta_).Registrar(tag_, std::move(r));
}
ReceptorTemporario::~ReceptorTemporario() {
    if (anterior_) ReceptoresDe(consulta_).Registrar(tag_, std::move(*anterior_));
    else ReceptoresDe(consulta_).Remover(tag_);
}

}  // namespace common
