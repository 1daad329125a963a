#include "pos/forms/cheque_forms.h"

#include "pos/forms/fechamento_comum.h"
#include "pos/forms/liberacao_forms.h"

namespace pos::fechamento {

using namespace comum;

// --- cheques ---------------------------------------------------------------

TFrmConsBanco::TFrmConsBanco(ui::Component* owner, checkout::TLancCheques& lanc)
    : TFrmConsNovo(owner, LayoutDescrito{}), lanc_(lanc) {
    MontaLayout(LayoutDeConsulta("FrmConsBanco", "Consulta de Banco", 520, 380, 130, {"Palavra Chave", "Nome", "Código"},
                                 0, {80, 380}, ComboCons, EdtCons, Grid, BtnLocalizar, [this] { Pesquisa(); },
                                 [this] { Escolhe(); }));
    LigaLinhas(Grid, 0, 1);
    TeclasDeNavegacao(false, true);
    ComMenuFiscalAltM(*this);
    Criado();
    TeclasDaGrade(*this, Grid, EdtCons, BtnLocalizar);
}

void TFrmConsBanco::Pesquisa() {
    const int i = ComboCons->ItemIndex();
    const std::string tipo = i == 1 ? "Nome" : i == 2 ? "Código" : "Palavra Chave";
    try {
        Linhas = lanc_.PesquisaBancos(tipo, EdtCons->Text());
    } catch (const std::exception& e) {
        common::MensagemDialogo(std::string("Erro ao buscar os bancos\r") + e.what(), "MVPDV - Erro", "ERRO");
        return;
    }
    std::vector<common::LinhaConsulta> linhas;
    for (const auto& b : Linhas) linhas.push_back({{std::to_string(b.COD_BAN), b.NOME_BAN}, "", std::nullopt});
    MostraLinhas(linhas);
}

void TFrmConsBanco::Escolhe() {
    EscolheLinha(
        [this](std::size_t i) {
            const auto& b = Linhas[i];
            if (const common::Receptor* rec = common::ReceptoresDe("FrmConsBanco").Busca(Tag()))
                (*rec)(common::Escolha{std::to_string(b.COD_BAN), b.NOME_BAN, {}});
            SetModalResult(ui::mrOk);
        },
        [](std::size_t) { return false; });
}

TFrmLancCheques::TFrmLancCheques(ui::Component* owner, ContextoJanelas& dm, int codVenda, Currency valor, int codCliente)
    : TForm(owner), Lanc(dm) {
    Lanc.CodVenda = codVenda;
    SetName("FrmLancCheques");
    SetCaption("Lançamento dos Cheques");
    SetPosition(ui::Position::ScreenCenter);
    SetClientSize(640, 440);
    struct Campo {
        ui::Edit** edit;
        const char *nome, *rotulo;
        int x, y, w;
    };
    const Campo campos[] = {
        {&EdtCodCliente, "EdtCodCliente", "Cliente:", 110, 12, 60},   {&EdtNomeCliente, "EdtNomeCliente", "", 180, 12, 440},
        {&EdtCodEmitente, "EdtCodEmitente", "Emitente:", 110, 42, 60}, {&EdtNomeEmitente, "EdtNomeEmitente", "", 180, 42, 440},
        {&EdtCodBanco, "EdtCodBanco", "Banco:", 110, 72, 60},          {&EdtNomeBanco, "EdtNomeBanco", "", 180, 72, 440},
        {&EdtAgencia, "EdtAgencia", "Agência:", 110, 102, 100},       {&EdtConta, "EdtConta", "Conta:", 300, 102, 120},
        {&EdtNumero, "EdtNumero", "Número:", 500, 102, 120},          {&EdtDias, "EdtDias", "Dias:", 110, 132, 60},
        {&EdtObs, "EdtObs", "Obs.:", 110, 162, 510},
    };
    for (const Campo& c : campos) {
        if (*c.rotulo) Rotulo(this, c.rotulo, c.x - 90, c.y + 2, 88);
        *c.edit = Cria<ui::Edit>(this, this, c.nome, c.x, c.y, c.w);
    }
    common::SoDigitos(*EdtDias);
    // The names the codes give are shown, not typed.
    for (auto* e : {EdtNomeCliente, EdtNomeEmitente, EdtNomeBanco}) e->SetTabStop(false);
    for (auto* e : {EdtAgencia, EdtConta, EdtNumero}) e->SetMaxLength(10);
    EdtObs->SetMaxLength(50);
    const auto data = [this](const char* nome, const char* rotulo, int x) {
        Rotulo(this, rotulo, x - 90, 134, 88);
        auto* e = Cria<ui::MaskEdit>(this, this, nome, x, 132, 100);
        e->SetEditMask("99/99/9999;1;_");
        return e;
    };
    // The days, then the dates they give (still typed over), then the value.
    EdtDataEmi = data("EdtDataEmi", "Emissão:", 270);
    EdtDataVenc = data("EdtDataVenc", "Vencimento:", 460);
    EdtDias->OnExit = [this](ui::Component&) {
        if (util::Trim(EdtDias->Text()).empty()) return;
        EdtDataVenc->SetText(
            sys::FormatDateTime("dd/mm/yyyy", checkout::TLancCheques::Vencimento(Numero(EdtDias), sys::Date())));
    };
    Rotulo(this, "Valor:", 20, 164, 88);
    EdtValor = Cria<ui::CurrencyEdit>(this, this, "EdtValor", 110, 162, 120);
    EdtValor->SetValue(valor.ToDouble());
    EdtObs->SetBounds(330, 162, 290, EdtObs->Height());
    EdtCodCliente->SetText(std::to_string(codCliente));
    EdtCodEmitente->SetText(std::to_string(codCliente));
    Grid = Cria<ui::StringGrid>(this, this, "Grid", 12, 196, 616, 190);
    Grid->SetColCount(4);
    BtnOk = Cria<ui::Button>(this, this, "BtnOk", 282, 398, 110, 32);
    BtnOk->SetCaption("&OK");
    BtnExcluir = Cria<ui::Button>(this, this, "BtnExcluir", 400, 398, 110, 32);
    BtnExcluir->SetCaption("&Excluir");
    BtnSair = Cria<ui::Button>(this, this, "BtnSair", 518, 398, 110, 32);
    BtnSair->SetCaption("&Sair");
    BtnSair->SetModalResult(ui::mrOk);
    // The cheque service shows its own refusals; leaving for "&Sair" checks nothing.
    const auto campo = [this, &dm](ui::Edit* cod, ui::Edit* nome, int tag, std::function<std::string(int)> busca) {
        common::DefinicaoCampoCodigo d = tag ? CampoDoCliente(dm, tag) : common::DefinicaoCampoCodigo{};
        d.busca = PeloNome(std::move(busca));
        d.mostra = AvisoDoCampo(dm);
        d.semVerificar = [this] { return ActiveControl() == BtnSair; };
        return std::make_unique<common::CampoCodigo>(*cod, *nome, std::move(d));
    };
    campoCliente_ = campo(EdtCodCliente, EdtNomeCliente, 4, [this](int c) { return Lanc.NomeCliente(c, false); });
    campoEmitente_ = campo(EdtCodEmitente, EdtNomeEmitente, 5, [this](int c) { return Lanc.NomeCliente(c, true); });
    {
        // F2: the bank lookup; the choice fills the bank and the agency takes the focus.
        common::DefinicaoCampoCodigo d;
        d.busca = PeloNome([this](int c) { return Lanc.NomeBanco(c); });
        d.mostra = AvisoDoCampo(dm);
        d.semVerificar = [this] { return ActiveControl() == BtnSair; };
        d.consulta = "FrmConsBanco";
        d.tag = 4;
        d.criaConsulta = [this] {
            auto* c = new TFrmConsBanco(nullptr, Lanc);
            c->SetTag(4);
            return c;
        };
        d.focoAposConsulta = EdtAgencia;
        campoBanco_ = std::make_unique<common::CampoCodigo>(*EdtCodBanco, *EdtNomeBanco, std::move(d));
    }
    BtnOk->OnClick = [this](ui::Component&) { Ok(); };
    BtnExcluir->OnClick = [this, &dm](ui::Component&) {
        if (dm.Pergunta && dm.Pergunta("Confirma a Exclusão do Cheque?", "Atenção")) Exclui();
    };
    OnShow = [this](ui::Component&) {
        for (auto* e : {EdtNomeCliente, EdtNomeEmitente, EdtCodBanco, EdtNomeBanco, EdtAgencia, EdtConta, EdtNumero,
                        EdtDias, EdtObs})
            e->Clear();
        EdtDataEmi->SetText(sys::FormatDateTime("dd/mm/yyyy", sys::Date()));
        EdtDataVenc->Clear();
        Recarrega();
        EdtDias->SetFocus();
    };
    TeclasDeNavegacao(true, true, true);
    Criado();
}

bool TFrmLancCheques::Ok() {
    checkout::TCheque c;
    c.COD_CLI = Numero(EdtCodCliente);
    c.COD_EMITENTE = Numero(EdtCodEmitente);
    c.COD_BANCO = Numero(EdtCodBanco);
    c.AGENCIA_CHE = EdtAgencia->Text();
    c.CONTA_CHE = EdtConta->Text();
    c.NUMERO_CHE = EdtNumero->Text();
    c.OBS_CHE = EdtObs->Text();
    c.VALOR_CHE = Currency::FromDouble(EdtValor->Value());
    c.DESC_CLI = EdtNomeCliente->Text();
    c.DESC_EMI = EdtNomeEmitente->Text();
    c.DESC_BANCO = EdtNomeBanco->Text();
    // A date that is no date writes nothing (the customer still goes to the sale).
    const bool datas = sys::TryStrToDate(EdtDataEmi->Text(), c.EMISSAO_CHE) &&
                       sys::TryStrToDate(EdtDataVenc->Text(), c.VENCTO_CHE);
    const bool ok = Lanc.Grava(c, datas) > 0;
    for (auto* e : {EdtCodBanco, EdtNomeBanco, EdtAgencia, EdtConta, EdtNumero, EdtDias, EdtObs}) e->Clear();
    EdtDataVenc->Clear();
    EdtValor->SetValue(0);
    Recarrega();
    EdtDias->SetFocus();
    return ok;
}

void TFrmLancCheques::Exclui() {
    const int r = Grid->Row();
    if (r < 0 || r >= static_cast<int>(cheques_.size())) return;
    Lanc.Exclui(cheques_[static_cast<std::size_t>(r)].COD_CHE);
    Recarrega();
}

void TFrmLancCheques::Recarrega() {
    cheques_ = Lanc.ChequesDaVenda();
    const auto& cheques = cheques_;
    Grid->SetRowCount(static_cast<int>(cheques.size()));
    for (std::size_t i = 0; i < cheques.size(); ++i) {
        const int r = static_cast<int>(i);
        Grid->SetCells(0, r, std::to_string(cheques[i].COD_CHE));
        Grid->SetCells(1, r, cheques[i].NUMERO_CHE);
        Grid->SetCells(2, r, sys::FormatDateTime("dd/mm/yyyy", cheques[i].VENCTO_CHE));
        Grid->SetCells(3, r, sys::FormatCurr(",0.00", cheques[i].VALOR_CHE));
    }
}

// --- cheque record: one cheque and the customer card ----------------------

TFrmDadosCheque::TFrmDadosCheque(ui::Component* owner, const checkout::TCheque& c) : TForm(owner) {
    SetName("FrmDadosCheque");
    SetCaption("Dados do Cheque");
    SetPosition(ui::Position::ScreenCenter);
    SetClientSize(612, 260);
    const auto data = [](sys::TDateTime d) { return d == 0 ? std::string() : sys::DateToStr(d); };
    campos_ = CamposSoLeitura(this,
                              {{"Código", std::to_string(c.COD_CHE)},
                               {"Valor", sys::FormatCurr(",0.00", c.VALOR_CHE)},
                               {"Emissão", data(c.EMISSAO_CHE)},
                               {"Vencimento", data(c.VENCTO_CHE)},
                               {"Cliente", std::to_string(c.COD_CLI)},
                               {"Nome", c.DESC_CLI},
                               {"Banco", std::to_string(c.COD_BANCO)},
                               {"Nome do Banco", c.DESC_BANCO},
                               {"Agência", c.AGENCIA_CHE},
                               {"Conta", c.CONTA_CHE},
                               {"Número", c.NUMERO_CHE},
                               {"Emitente", c.DESC_EMI},
                               {"Obs.", c.OBS_CHE}},
                              12);
    Rotulo(this, "[ESC] para sair", 12, 232, 200);
    TeclasDeNavegacao(false, true);
    Criado();
}

std::string TFrmDadosCheque::Campo(const std::string& titulo) const { return Valor(campos_, titulo); }

TFrmDadosCadCliente::TFrmDadosCadCliente(ui::Component* owner, ContextoJanelas& dm, int codCli, const std::string& nome)
    : TForm(owner) {
    SetName("FrmDadosCadCliente");
    SetCaption("Dados do Cliente");
    SetPosition(ui::Position::ScreenCenter);
    SetClientSize(612, 300);
    LBloqueado = Rotulo(this, "", 12, 270, 200);
    OnShow = [this, &dm, codCli, nome](ui::Component&) {
        const auto f = checkout::FichaCliente(dm, codCli);
        if (!f) return;
        campos_ = CamposSoLeitura(this,
                                  {{"Código", std::to_string(codCli)},
                                   {"Nome", nome},
                                   {"Endereço", f->ENDRES_CLI},
                                   {"Bairro", f->BAIRES_CLI},
                                   {"Cidade", f->CIDRES_CLI},
                                   {"UF", f->ESTRES_CLI},
                                   {"CEP", f->CEPRES_CLI},
                                   {"Ponto de Referência", f->PONTO_REFERENCIA},
                                   {"Telefone", f->TELRES_CLI},
                                   {"Celular", f->CELULAR_CLI},
                                   {"CPF/CNPJ", f->CNPJ_CLI},
                                   {"RG/IE", f->DOC_CLI},
                                   {"Nascimento", f->NASCIMENTO_CLI},
                                   {"Cadastro", f->DATACADASTRO_CLI},
                                   {"Ref.", f->TIPO_CREDITO_CLI}},
                                  12);
        LBloqueado->SetCaption(f->Bloqueado ? "BLOQUEADO" : "");
        ui::Font fonte = LBloqueado->Font();
        fonte.color = ui::clRed;
        LBloqueado->SetFont(fonte);
    };
    TeclasDeNavegacao(false, true);
    Criado();
}

std::string TFrmDadosCadCliente::Campo(const std::string& titulo) const { return Valor(campos_, titulo); }

// --- cheque record ---------------------------------------------------------

TFrmConsCheque::TFrmConsCheque(ui::Component* owner, ContextoJanelas& dm, TVendasCaixa& venda) : TForm(owner), dm_(dm), venda_(venda) {
    SetName("FrmConsCheque");
    SetCaption("Consulta de Cheque");
    SetPosition(ui::Position::ScreenCenter);
    SetClientSize(720, 480);
    Rotulo(this, "Cliente:", 12, 14, 60);
    EdtCodCli = Cria<ui::Edit>(this, this, "EdtCodCli", 80, 12, 70);
    EdtNomeCli = Cria<ui::Edit>(this, this, "EdtNomeCli", 158, 12, 400);
    LAtivo = Rotulo(this, "", 570, 14, 140);
    LTipoCredito = Rotulo(this, "", 80, 42, 200);
    const auto valor = [this](const char* titulo, const char* nome, int x) {
        Rotulo(this, titulo, x, 72, 130);
        auto* e = Cria<ui::CurrencyEdit>(this, this, nome, x, 90, 130);
        e->SetReadOnly(true);
        return e;
    };
    EdtLimite = valor("Limite:", "EdtLimite", 12);
    EdtChequesOK = valor("Cheques OK:", "EdtChequesOK", 152);
    EdtChequesAberto = valor("Cheques em Aberto:", "EdtChequesAberto", 292);
    EdtChequesDev = valor("Cheques Devolvidos:", "EdtChequesDev", 432);
    EdtSaldo = valor("Saldo:", "EdtSaldo", 572);
    MemoObs = Cria<ui::Memo>(this, this, "MemoObs", 12, 122, 690, 50);
    MemoObs->SetReadOnly(true);
    Grid = Cria<ui::StringGrid>(this, this, "Grid", 12, 180, 690, 240);
    Grid->SetColCount(8);
    const auto botao = [this](const char* nome, const char* texto, int x) {
        auto* b = Cria<ui::Button>(this, this, nome, x, 434, 130, 32);
        b->SetCaption(texto);
        return b;
    };
    BtnLocalizar = botao("BtnLocalizar", "&Localizar", 12);
    BtnCliente = botao("BtnCliente", "&Cliente", 152);
    BtnSelecionar = botao("BtnSelecionar", "&Selecionar Cliente", 292);
    BtnCancelar = botao("BtnCancelar", "&Cancelar", 432);
    BtnSair = botao("BtnSair", "&Sair", 572);
    BtnSair->SetModalResult(ui::mrCancel);
    PedeLiberacao = [this, &dm] {
        std::string usuario, senha;
        if (!TFrmSenhaLiberaVenda::Pede(this, checkout::TLiberacao::Venda, "", usuario, senha)) return false;
        checkout::TDadosCliente libera(dm);
        return libera.Libera(checkout::TLiberacao::Venda, usuario, senha);
    };
    BtnLocalizar->OnClick = [this](ui::Component&) {
        if (const auto* c = ChequeSelecionado()) {
            TFrmDadosCheque f(this, *c);
            f.ShowModal();
        }
    };
    BtnCliente->OnClick = [this, &dm](ui::Component&) {
        TFrmDadosCadCliente f(this, dm, Numero(EdtCodCli), EdtNomeCli->Text());
        f.ShowModal();
    };
    BtnSelecionar->OnClick = [this](ui::Component&) { Seleciona(); };
    BtnCancelar->OnClick = [this](ui::Component&) { Cancela(); };
    {
        // The record shows its own refusal ("Cliente não Cadastrado"), clears
        // the window and takes the focus back; found, it shows the cheques.
        common::DefinicaoCampoCodigo d = CampoDoCliente(dm, 3);
        d.busca = [this](const std::string& c) -> std::optional<common::CodigoAchado> {
            const int cod = sys::StrToIntDef(c, 0);
            auto r = checkout::RegistroCheques(dm_, cod);
            if (!r) {
                Limpa();
                return std::nullopt;
            }
            Registro = std::move(r);
            registroDe_ = cod;
            return common::CodigoAchado{"", Registro->NOME_CLI};
        };
        d.semVerificar = [this] { return ActiveControl() == BtnSair; };
        d.aoLimpar = [this] { Registro.reset(); };
        // A record read shows whole; a lookup's choice shows its credit type, limit and note.
        d.aoAchar = [this](const common::CodigoAchado& a) {
            if (a.linha.empty()) return MostraRegistro();
            LTipoCredito->SetCaption(a.linha.at("TIPO_CREDITO_CLI"));
            EdtLimite->SetValue(Currency::FromString(a.linha.at("LIMITE_CHEQUE")).ToDouble());
            MemoObs->SetText(a.linha.at("OBS_VENDA"));
        };
        campoCli_ = std::make_unique<common::CampoCodigo>(*EdtCodCli, *EdtNomeCli, std::move(d));
    }
    TeclasDeNavegacao(true, true, true);
    // F2 anywhere brings the focus to the customer code (the code's own F2 opens the lookup).
    OnKeyDown = [this](ui::Component&, ui::Word& k, ui::ShiftState) {
        if (k == ui::VK_ESCAPE) Close();
        if (k == ui::VK_F2 && ActiveControl() != EdtCodCli) {
            k = 0;
            EdtCodCli->SetFocus();
        }
    };
    ComMenuFiscalAltM(*this);
    OnShow = [this](ui::Component&) {
        Limpa();
        const int cod = Venda().CodCliente;
        EdtCodCli->SetText(cod > 0 ? std::to_string(cod) : "");
        EdtCodCli->SetFocus();
    };
    Criado();
}

void TFrmConsCheque::Limpa() {
    Registro.reset();
    EdtNomeCli->SetText("");
    MemoObs->SetText("");
    for (auto* e : {EdtLimite, EdtChequesOK, EdtChequesAberto, EdtChequesDev, EdtSaldo}) e->SetValue(0);
    LAtivo->SetCaption("");
    LTipoCredito->SetCaption("");
    Grid->SetRowCount(1);
    for (int c = 0; c < Grid->ColCount(); ++c) Grid->SetCells(c, 0, "");
}

void TFrmConsCheque::BuscaCliente() {
    if (util::Trim(EdtCodCli->Text()).empty()) return;
    campoCli_->Verifica();
}

void TFrmConsCheque::MostraRegistro() {
    const auto& g = *Registro;
    LAtivo->SetCaption(g.Bloqueado ? "CLIENTE BLOQ." : "");
    ui::Font vermelho = LAtivo->Font();
    vermelho.color = ui::clRed;
    LAtivo->SetFont(vermelho);
    LTipoCredito->SetCaption(g.TIPO_CREDITO_CLI);
    EdtLimite->SetValue(g.Limite.ToDouble());
    MemoObs->SetText(g.OBS_VENDA);
    EdtChequesOK->SetValue(g.OK.ToDouble());
    EdtChequesDev->SetValue(g.Devolvidos.ToDouble());
    EdtChequesAberto->SetValue(g.Abertos.ToDouble());
    EdtSaldo->SetValue(g.Saldo.ToDouble());
    ui::Font saldo = EdtSaldo->Font();
    saldo.color = g.Saldo < Currency() ? ui::clRed : ui::clNavy;
    EdtSaldo->SetFont(saldo);
    const char* titulos[] = {"Código", "Emissão", "Vencimento", "Valor", "Número", "Situação", "Cliente", "Emitente"};
    Grid->SetRowCount(static_cast<int>(g.Cheques.size()) + 1);
    for (int c = 0; c < 8; ++c) Grid->SetCells(c, 0, titulos[c]);
    const auto data = [](sys::TDateTime d) { return d == 0 ? std::string() : sys::DateToStr(d); };
    for (std::size_t i = 0; i < g.Cheques.size(); ++i) {
        const auto& l = g.Cheques[i];
        const int r = static_cast<int>(i) + 1;
        Grid->SetCells(0, r, std::to_string(l.Cheque.COD_CHE));
        Grid->SetCells(1, r, data(l.Cheque.EMISSAO_CHE));
        Grid->SetCells(2, r, data(l.Cheque.VENCTO_CHE));
        Grid->SetCells(3, r, sys::FormatCurr(",0.00", l.Cheque.VALOR_CHE));
        Grid->SetCells(4, r, l.Cheque.NUMERO_CHE);
        Grid->SetCells(5, r, l.Estado);
        Grid->SetCells(6, r, l.Cheque.DESC_CLI);
        Grid->SetCells(7, r, l.Cheque.DESC_EMI);
        Grid->SetRowColor(r, l.Vermelho ? std::optional<ui::TColor>(ui::clRed) : std::nullopt);
    }
    if (!g.Cheques.empty()) Grid->SetRow(1);
    Grid->SetFocus();
}

const checkout::TCheque* TFrmConsCheque::ChequeSelecionado() const {
    if (!Registro) return nullptr;
    const int r = Grid->Row() - 1;
    const auto& l = Registro->Cheques;
    return r >= 0 && r < static_cast<int>(l.size()) ? &l[static_cast<std::size_t>(r)].Cheque : nullptr;
}

bool TFrmConsCheque::Seleciona() {
    // The record must be the one of the code shown (a lookup's choice reads none).
    if (!Registro || registroDe_ != Numero(EdtCodCli)) BuscaCliente();
    if (!Registro) return false;
    if (Venda().ControlarLimite && checkout::PrecisaLiberacaoCheque(*Registro) && !(PedeLiberacao && PedeLiberacao()))
        return false;
    EstadoVenda& v = Venda();
    v.CodCliente = Numero(EdtCodCli);
    venda_.info2 = "Cliente : " + Registro->NOME_CLI;
    venda_.info3 = "Tipo venda : CHEQUE";
    v.CodFormaPagamento = dm_.BuscaFormaPagamento("CH");
    SetModalResult(ui::mrOk);
    return true;
}

void TFrmConsCheque::Cancela() {
    venda_.info2.clear();
    venda_.info3.clear();
    Venda().CodFormaPagamento = dm_.BuscaFormaPagamento("DN");
    venda_.BuscaPadroes();
}

}  // namespace pos::fechamento
