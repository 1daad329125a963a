#include "pos/forms/cad_rapido.h"
#include "pos/forms/atalhos.h"
#include "pos/forms/controles.h"
#include "pos/forms/hotel.h"
#include "pos/forms/mesas_comum.h"
#include "pos/forms/modulos.h"

#include <common/dialog.h>
#include <platform/sys/datetime.h>
#include <platform/sys/format.h>
#include <platform/util/text.h>

namespace pos {

using namespace mesas_ui;

namespace {

std::string SemPontuacao(const std::string& s) {
    std::string r;
    for (char c : s)
        if (c != '(' && c != ')' && c != ',' && c != '-' && c != '.' && c != '/' && c != ' ') r += c;
    return r;
}

common::TEdit* Campo(ui::Component* dono, const char* nome, const std::string& rotulo, int x, int y, int w) {
    common::CriaRotulo(dono, dynamic_cast<ui::Control*>(dono), rotulo, x, y);
    return Novo<common::TEdit>(dono, nome, x, y + 18, w, 26);
}

}  // namespace

// ---- the quick register ----

TfrmEditaCliente::TfrmEditaCliente(ui::Component* owner, mesas::TServicoMesas& mesas, mesas::TServicoCadRapido& cad)
    : TForm(owner), m_(mesas), cad_(cad) {
    controles::Janela(*this, "frmEditaCliente", "Novo Cliente", 620, 360);
    edtNome = Campo(this, "edtNome", "Nome: ", 10, 8, 600);
    edtNome->SetCharCase(ui::CharCase::UpperCase);
    dbedtCNPJ_CLI = Campo(this, "dbedtCNPJ_CLI", "CPF / CNPJ: ", 10, 60, 190);
    edtDoc = Campo(this, "edtDoc", "Doc: ", 210, 60, 150);
    common::CriaRotulo(this, this, "Nascimento: ", 370, 60);
    edtNasc2 = Novo<ui::MaskEdit>(this, "edtNasc2", 370, 78, 110, 26);
    edtNasc2->SetEditMask("!99/99/9999;1; ");
    edtEndereco = Campo(this, "edtEndereco", "Endereço: ", 10, 112, 420);
    edtNumero = Campo(this, "edtNumero", "Número: ", 440, 112, 100);
    edtBairro = Campo(this, "edtBairro", "Bairro: ", 10, 164, 250);
    common::CriaRotulo(this, this, "Município: ", 270, 164);
    cbMunicipio = Novo<ui::ComboBox>(this, "cbMunicipio", 270, 182, 340, 26);
    cbMunicipio->SetStyle(ui::ComboStyle::DropDownList);
    edtTelefone = Campo(this, "edtTelefone", "Telefone: ", 10, 216, 150);
    edtCelular = Campo(this, "edtCelular", "Celular: ", 170, 216, 150);
    common::CriaRotulo(this, this, "CEP: ", 330, 216);
    edtCep = Novo<ui::MaskEdit>(this, "edtCep", 330, 234, 100, 26);
    edtCep->SetEditMask("99999-999;1; ");
    btnConfirmar = Botao(this, "btnConfirmar", "(F5) Confirmar", 340, 310, 130, 36);
    btnCancelar = Botao(this, "btnCancelar", "(ESC) Cancelar", 480, 310, 130, 36);
    Aviso = [](const std::string& t, const std::string& titulo, const std::string& icone) { common::MensagemDialogo(t, titulo, icone); };
    dbedtCNPJ_CLI->OnExit = [this](ui::Component&) { dbedtCNPJ_CLIExit(); };
    edtNasc2->OnExit = [this](ui::Component&) { edtNasc2Exit(); };
    btnConfirmar->OnClick = [this](ui::Component&) { btnConfirmarClick(); };
    btnCancelar->OnClick = [this](ui::Component&) { btnCancelarClick(); };
    Atalhos(*this, {{ui::VK_ESCAPE, [this] { btnCancelarClick(); }},
                    {ui::VK_F5, [this] { btnConfirmarClick(); }}});
    // Enter moves from field to field; a focused button keeps its own Enter.
    OnKeyPress = [this](ui::Component&, char32_t& k) {
        if (k == U'\r' && !dynamic_cast<ui::Button*>(ActiveControl())) {
            k = 0;
            SelectNext(ActiveControl());
        }
    };
    OnShow = [this](ui::Component&) { FormShow(); };
}

void TfrmEditaCliente::FormShow() {
    empresa_ = cad_.DadosEmpresa();
    municipios_ = cad_.Municipios();
    cbMunicipio->Items().Clear();
    cbMunicipio->Items().Add("");
    for (const auto& m : municipios_) cbMunicipio->Items().Add(m.second);
    if (Tag() == 0) {
        // A new customer starts in the company's town.
        Linha = {};
        Linha.cidade = empresa_.cidade;
        Linha.estado = empresa_.estado;
        Linha.cep = empresa_.cep;
        Linha.ibge = empresa_.ibge;
    }
    edtNome->SetText(Linha.nome);
    dbedtCNPJ_CLI->SetText(Linha.cnpj);
    edtDoc->SetText(Linha.doc);
    edtNasc2->SetText(Linha.nascimento ? sys::FormatDateTime("dd/mm/yyyy", *Linha.nascimento) : "");
    edtEndereco->SetText(Linha.endereco);
    edtNumero->SetText(Linha.numero);
    edtBairro->SetText(Linha.bairro);
    edtTelefone->SetText(Linha.telefone);
    edtCelular->SetText(Linha.celular);
    edtCep->SetText(SemPontuacao(Linha.cep));
    int indice = 0;
    for (std::size_t i = 0; i < municipios_.size(); ++i)
        if (municipios_[i].first == Linha.ibge) indice = static_cast<int>(i) + 1;
    cbMunicipio->SetItemIndex(indice);
    edtNasc2->SetEnabled(SemPontuacao(Linha.cnpj).size() <= 11);
    if (edtNome->CanFocus()) edtNome->SetFocus();
}

bool TfrmEditaCliente::ValidaDocumentoCliente(const std::string& texto) {
    std::string formatado;
    if (const auto erro = mesas::ValidaDocumentoCliente(util::Trim(texto), empresa_.semCpf, empresa_.validaDigitos, formatado)) {
        Aviso(*erro, "Validação CPF/CNPJ", "INFO");
        return false;
    }
    dbedtCNPJ_CLI->SetText(formatado);
    return true;
}

bool TfrmEditaCliente::dbedtCNPJ_CLIExit() {
    edtNasc2->SetEnabled(true);
    const std::string d = SemPontuacao(dbedtCNPJ_CLI->Text());
    if (!ValidaDocumentoCliente(d)) {
        if (dbedtCNPJ_CLI->CanFocus()) dbedtCNPJ_CLI->SetFocus();
        return false;
    }
    // A company has no birth date.
    if (d.size() > 11) {
        edtNasc2->SetText("");
        edtNasc2->SetEnabled(false);
    }
    return true;
}

bool TfrmEditaCliente::edtNasc2Exit() {
    const std::string t = edtNasc2->Text();
    if (SemPontuacao(t).empty()) return true;
    sys::TDateTime d = 0;
    if (!sys::TryStrToDate(t, d)) {
        Aviso("Data Inválida", "Novo Cliente", "INFO");
        if (edtNasc2->CanFocus()) edtNasc2->SetFocus();
        return false;
    }
    return true;
}

void TfrmEditaCliente::btnConfirmarClick() {
    if (!edtNasc2Exit()) return;
    if (!ValidaDocumentoCliente(SemPontuacao(dbedtCNPJ_CLI->Text()))) {
        if (dbedtCNPJ_CLI->CanFocus()) dbedtCNPJ_CLI->SetFocus();
        return;
    }
    mesas::TServicoMesas::ClienteRapido c;
    c.cod = Tag() == 0 ? 0 : Linha.cod;
    c.nome = util::Trim(edtNome->Text());
    c.cnpj = dbedtCNPJ_CLI->Text();
    c.doc = util::Trim(edtDoc->Text());
    sys::TDateTime nasc = 0;
    if (edtNasc2->Enabled() && !SemPontuacao(edtNasc2->Text()).empty() && sys::TryStrToDate(edtNasc2->Text(), nasc)) c.nascimento = nasc;
    c.endereco = util::Trim(edtEndereco->Text());
    c.numero = util::Trim(edtNumero->Text());
    c.bairro = util::Trim(edtBairro->Text());
    c.telefone = util::Trim(edtTelefone->Text());
    c.celular = util::Trim(edtCelular->Text());
    c.cep = SemPontuacao(edtCep->Text()).empty() ? std::string() : edtCep->Text();
    const int m = cbMunicipio->ItemIndex();
    c.ibge = m >= 1 && static_cast<std::size_t>(m) <= municipios_.size() ? municipios_[static_cast<std::size_t>(m) - 1].first : 0;
    try {
        CodigoGravado = m_.GravaClienteRapido(c);
    } catch (const std::exception& e) {
        // The service's message already says which: inserting or updating.
        Aviso(e.what(), "Cadastro de Cliente", "ERRO");
        if (edtNome->CanFocus()) edtNome->SetFocus();
        return;
    }
    SetModalResult(ui::mrOk);
}

void TfrmEditaCliente::btnCancelarClick() { SetModalResult(ui::mrCancel); }

// ---- the customer and limit chooser ----

TfrmLimite::TfrmLimite(ui::Component* owner, mesas::TServicoMesas& mesas, bool hotel)
    : TForm(owner), m_(mesas), cad_(mesas.Db(), mesas.Ctx()), hotel_(hotel) {
    controles::Janela(*this, "frmLimite", "Controle de Cliente e Limite", 900, 480);
    edtLozaliza = Campo(this, "edtLozaliza", "Localizar :", 10, 8, 400);
    edtLozaliza->SetCharCase(ui::CharCase::UpperCase);
    lblValor = common::CriaRotulo(this, this, hotel ? "(F3)Diária :" : "(F3)Limite :", 430, 8);
    edtValor = Novo<common::TEdit>(this, "edtValor", 430, 26, 140, 26);
    QClientes = Novo<ui::StringGrid>(this, "QClientes", 10, 62, 880, 340);
    const char* t[] = {"Código", "Nome do Cliente", "CPF/CNPJ", "Doc", "Tel", "Endereço", "Bairro", "Cidade", "Estado", "Cep", "Número"};
    QClientes->SetColCount(11);
    QClientes->SetRowCount(1);
    for (int i = 0; i < 11; ++i) QClientes->SetCells(i, 0, t[i]);
    QClientes->SetColWidths(1, 220);
    btnNovo = Botao(this, "btnNovo", "(F2) Novo", 10, 420, 130, 36);
    btnAlterar = Botao(this, "btnAlterar", "(F7) Alterar", 150, 420, 130, 36);
    auto* nova = Botao(this, "btnNovaConsulta", "(F6) Nova Consulta", 290, 420, 130, 36);
    btnConfirmar = Botao(this, "btnConfirmar", "(F5) Confirmar", 620, 420, 130, 36);
    btnCancelar = Botao(this, "btnCancelar", "(ESC) Cancelar", 760, 420, 130, 36);
    btnNovo->OnClick = [this](ui::Component&) { btnNovoClick(); };
    btnAlterar->OnClick = [this](ui::Component&) { btnAlterarClick(); };
    btnConfirmar->OnClick = [this](ui::Component&) { btnConfirmarClick(); };
    btnCancelar->OnClick = [this](ui::Component&) { btnCancelarClick(); };
    auto novaConsulta = [this] {
        edtLozaliza->SetText("");
        if (edtLozaliza->CanFocus()) edtLozaliza->SetFocus();
    };
    nova->OnClick = [novaConsulta](ui::Component&) { novaConsulta(); };
    edtLozaliza->OnKeyPress = [this](ui::Component&, char32_t& c) {
        if (c == U'\r') {
            c = 0;
            Localiza();
        }
    };
    edtValor->OnKeyPress = [this](ui::Component&, char32_t& c) {
        if (c == U'\r') {
            c = 0;
            edtValor->SetReadOnly(true);
            if (edtLozaliza->CanFocus()) edtLozaliza->SetFocus();
        }
    };
    OnKeyDown = [this, novaConsulta](ui::Component&, ui::Word& k, ui::ShiftState) {
        const ui::Word tecla = k;
        if (tecla == ui::VK_ESCAPE || tecla == ui::VK_F2 || tecla == ui::VK_F3 || tecla == ui::VK_F5 || tecla == ui::VK_F6 ||
            tecla == ui::VK_F7)
            k = 0;
        if (tecla == ui::VK_ESCAPE) btnCancelarClick();
        else if (tecla == ui::VK_F2) btnNovoClick();
        else if (tecla == ui::VK_F3) {
            edtValor->SetReadOnly(false);
            if (edtValor->CanFocus()) edtValor->SetFocus();
            edtValor->SelectAll();
        } else if (tecla == ui::VK_F5) btnConfirmarClick();
        else if (tecla == ui::VK_F6) novaConsulta();
        else if (tecla == ui::VK_F7) btnAlterarClick();
    };
    OnShow = [this](ui::Component&) { FormShow(); };
}

void TfrmLimite::FormShow() { Reset(); }

void TfrmLimite::Reset() {
    edtLozaliza->SetText("");
    clientes_ = cad_.Clientes("");
    Mostra();
    if (mesas_ui::Valor(edtValor->Text()) == Currency()) edtValor->SetText(Dinheiro(cad_.ConsumoPadrao()));
    edtValor->SetReadOnly(true);
    if (hotel_ && DiariaReservada > Currency()) {
        edtValor->SetText(Dinheiro(DiariaReservada));
        DiariaReservada = Currency();
    }
    if (edtLozaliza->CanFocus()) edtLozaliza->SetFocus();
}

void TfrmLimite::Localiza() {
    clientes_ = cad_.Clientes(edtLozaliza->Text());
    Mostra();
    if (!clientes_.empty() && QClientes->CanFocus()) QClientes->SetFocus();
}

void TfrmLimite::Mostra(int posicionaEm) {
    QClientes->SetRowCount(static_cast<int>(clientes_.size()) + 1);
    int linha = clientes_.empty() ? 0 : 1;
    for (std::size_t i = 0; i < clientes_.size(); ++i) {
        const auto& c = clientes_[i];
        const std::string v[] = {std::to_string(c.cod), c.nome, c.cnpj, c.doc, c.telefone, c.endereco, c.bairro, c.cidade, c.estado,
                                 c.cep, c.numero};
        for (int k = 0; k < 11; ++k) QClientes->SetCells(k, static_cast<int>(i) + 1, v[k]);
        if (c.cod == posicionaEm) linha = static_cast<int>(i) + 1;
    }
    if (linha > 0) QClientes->SetRow(linha);
}

int TfrmLimite::ClienteAtual() const {
    const int r = QClientes->Row();
    return r >= 1 && static_cast<std::size_t>(r) <= clientes_.size() ? clientes_[static_cast<std::size_t>(r) - 1].cod : 0;
}

void TfrmLimite::Edita(int tag) {
    TfrmEditaCliente e(nullptr, m_, cad_);
    e.SetTag(tag);
    if (tag == 1) {
        const int r = QClientes->Row();
        if (r < 1 || static_cast<std::size_t>(r) > clientes_.size()) return;
        e.Linha = clientes_[static_cast<std::size_t>(r) - 1];
    }
    if (ConfiguraCadastro) ConfiguraCadastro(e);
    if (e.ShowModal() != ui::mrOk) return;
    // The list again, on the customer just saved.
    clientes_ = cad_.Clientes(edtLozaliza->Text());
    if (std::none_of(clientes_.begin(), clientes_.end(), [&](const auto& c) { return c.cod == e.CodigoGravado; }))
        if (auto c = cad_.Cliente(e.CodigoGravado)) clientes_.push_back(*c);
    Mostra(e.CodigoGravado);
}

void TfrmLimite::btnNovoClick() { Edita(0); }
void TfrmLimite::btnAlterarClick() { Edita(1); }
void TfrmLimite::btnConfirmarClick() { SetModalResult(ui::mrOk); }
void TfrmLimite::btnCancelarClick() { SetModalResult(ui::mrCancel); }

SelecionaClienteLimiteRet SelecionaClienteLimite(mesas::TServicoMesas& mesas, mesas::Modo modo, const std::string& horaSai,
                                                 const std::string& numero, Currency valor, Currency* diariaReservada) {
    SelecionaClienteLimiteRet r;
    r.Valor = valor;
    const bool hotel = modo == mesas::Modo::Hotel;
    if (hotel) {
        mesas::TServicoHotel h(mesas.Db(), mesas.Ctx());
        const auto v = TfrmVerificaQuarto::VerificaQuarto(h, horaSai, numero);
        if (!v.Result) return r;  // no chooser without the room
        r.PrevSaida = v.DT_PREV;
        r.CodReserva = v.CodReserva;
    }
    TfrmLimite f(nullptr, mesas, hotel);
    f.edtValor->SetText(Dinheiro(valor));
    if (diariaReservada) {
        f.DiariaReservada = *diariaReservada;
        *diariaReservada = Currency();
    }
    const int res = f.ShowModal();
    r.Cliente = f.ClienteAtual();
    r.Valor = mesas_ui::Valor(f.edtValor->Text());
    r.Confirmado = res == ui::mrOk || res == ui::mrYes;
    return r;
}

}  // namespace pos
