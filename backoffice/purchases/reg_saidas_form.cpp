#include "backoffice/purchases/reg_saidas_form.h"

#include "backoffice/purchases/notas_forms_comum.h"

#include <platform/sys/datetime.h>
#include <platform/sys/format.h>
#include <platform/ui/messages.h>
#include <platform/util/text.h>

namespace backoffice::purchases {

using namespace detail;

namespace db = platform::db;
using platform::sys::Currency;
using platform::util::Trim;

namespace {

Currency C(const common::TCurrencyEdit* e) { return Currency::FromDouble(e->Value()); }

common::DefinicaoCabecalho RegistroDeSaidas() {
    common::DefinicaoCabecalho d;
    d.acesso = "M036";
    d.consultaFicaAoGravar = true;
    d.novoSemDireitoLimpa = true;
    d.cancelarGravado = "Lançamento gravado";
    d.confirmaExclusao = "Confirma a Exclusão do Registro?";
    d.perguntaNaoPorPadrao = true;
    return d;
}

common::DefinicaoItens LinhasDeSaidas(db::Database& banco) {
    common::DefinicaoItens d;
    for (auto [campo, titulo] : {std::pair{"CFOP", "CFOP"}, {"VALOR_TOTAL", "VL.CONTÁBIL"},
                                 {"BASE_CALCULO", "BASE CÁLCULO"}, {"ALIQUOTA", "ALÍQ."}, {"VALOR_ICMS", "ICMS"},
                                 {"ISENTA_NAO_TRIBUTADA", "ISENTAS"}, {"OUTRAS", "OUTRAS"},
                                 {"BASE_CALCULO_RETIDO", "B.C. RETIDO"}, {"ICMS_RETIDO", "ICMS RETIDO"}})
        d.colunas.push_back({campo, titulo, 80});
    d.abre = LeLinhasSaidas;
    d.exclui = [&banco](int codigo, int ordem) { ExcluiLinhaSaidas(banco, codigo, ordem); };
    d.ultimaLinha = false;
    d.erroExclusao = "";
    d.perguntaNaoPorPadrao = true;
    return d;
}

}  // namespace

TFrmRegSaidas::TFrmRegSaidas(ui::Component* owner, db::Database& db, int codEmp)
    : TFrmMestreDetalhe(owner, db, RegistroDeSaidas(), LinhasDeSaidas(db)), codEmp_(codEmp) {
    SetName("FrmRegSaidas");
    SetCaption("Registro de Saídas");
    SetClientSize(820, 540);
    CriaPaineis({0, 0, 820, 130}, {0, 132, 820, 90});
    auto* p = PanelCab;
    EdtCod = Cria<common::TEdit>(this, p, "EdtCod", "Código", 8, 4, 70);
    EdtCod->SetReadOnly(true);
    EdtData = Cria<common::TMaskEdit>(this, p, "EdtData", "Data", 84, 4, 90);
    EdtData->SetEditMask("99/99/9999;1;_");
    EdtNFInicial = Cria<common::TEdit>(this, p, "EdtNFInicial", "NF Inicial", 180, 4, 70);
    EdtNFFinal = Cria<common::TEdit>(this, p, "EdtNFFinal", "NF Final", 256, 4, 70);
    for (auto* e : {EdtNFInicial, EdtNFFinal}) {
        e->SetMaxLength(6);
        SoDigitos(e);
    }
    EdtCodModelo = Cria<common::TEdit>(this, p, "EdtCodModelo", "Modelo", 332, 4, 40);
    EdtCodModelo->SetMaxLength(2);
    EdtNomeModelo = Cria<common::TEdit>(this, p, "EdtNomeModelo", "", 376, 4, 200);
    EdtSerie = Cria<common::TEdit>(this, p, "EdtSerie", "Série", 582, 4, 40);
    EdtSerie->SetMaxLength(3);
    ComboEmitente = Cria<common::TComboBox>(this, p, "ComboEmitente", "Emitente", 628, 4, 100);
    ComboEmitente->SetStyle(ui::ComboStyle::DropDownList);
    ComboEmitente->Items().Add("Próprio");
    ComboEmitente->Items().Add("Terceiro");
    EdtCNPJ = Cria<common::TEdit>(this, p, "EdtCNPJ", "CNPJ/CPF", 8, 46, 120);
    EdtCNPJ->SetMaxLength(14);
    EdtNome = Cria<common::TEdit>(this, p, "EdtNome", "Nome", 134, 46, 260);
    EdtInscricao = Cria<common::TEdit>(this, p, "EdtInscricao", "Insc.Est.", 400, 46, 110);
    EdtInscricao->SetMaxLength(14);
    EdtUF = Cria<common::TEdit>(this, p, "EdtUF", "UF", 516, 46, 36);
    EdtUF->SetMaxLength(2);
    EdtTotalNF = Cria<common::TCurrencyEdit>(this, p, "EdtTotalNF", "Total", 558, 46, 100);
    ComboSituacao = Cria<common::TComboBox>(this, p, "ComboSituacao", "Situação", 8, 88, 220);
    ComboSituacao->SetStyle(ui::ComboStyle::DropDownList);
    ComboSituacao->Items().Add("Documento Fiscal Normal");
    ComboSituacao->Items().Add("Documento Fiscal Cancelado");

    auto* i = PanelItens;
    EdtCFOP = Cria<common::TEdit>(this, i, "EdtCFOP", "CFOP", 8, 4, 60);
    EdtNomeCFOP = Cria<common::TEdit>(this, i, "EdtNomeCFOP", "", 72, 4, 220);
    EdtValorContabil = Cria<common::TCurrencyEdit>(this, i, "EdtValorContabil", "Valor Contábil", 298, 4, 100);
    EdtBaseCalculo = Cria<common::TCurrencyEdit>(this, i, "EdtBaseCalculo", "Base", 404, 4, 90);
    EdtAliquota = Cria<common::TCurrencyEdit>(this, i, "EdtAliquota", "Alíquota", 500, 4, 60);
    EdtICMS = Cria<common::TCurrencyEdit>(this, i, "EdtICMS", "ICMS", 566, 4, 80);
    EdtIsentas = Cria<common::TCurrencyEdit>(this, i, "EdtIsentas", "Isentas", 8, 46, 90);
    EdtOutras = Cria<common::TCurrencyEdit>(this, i, "EdtOutras", "Outras", 104, 46, 90);
    EdtBaseRetido = Cria<common::TCurrencyEdit>(this, i, "EdtBaseRetido", "B.C. Retido", 200, 46, 90);
    EdtICMSRetido = Cria<common::TCurrencyEdit>(this, i, "EdtICMSRetido", "ICMS Retido", 296, 46, 90);
    BtnGrava = Poe<ui::Button>(this, i, "BtnGrava", 400, 60, 80, 26);
    BtnGrava->SetCaption("&Gravar");
    BtnExclui = Poe<ui::Button>(this, i, "BtnExclui", 486, 60, 80, 26);
    BtnExclui->SetCaption("&Excluir");
    CriaGrade(Panel1, {0, 226, 820, 260});

    auto barra = [this] { return BarraTemFoco(); };
    common::DefinicaoCampoCodigo parte;
    parte.busca = [this, &db](const std::string& digitos) -> std::optional<common::CodigoAchado> {
        parte_ = ParteDoCnpj(db, digitos);
        if (!parte_) return std::nullopt;
        return common::CodigoAchado{digitos, parte_->nome};
    };
    parte.mensagem = "Fornecedor/Cliente não Cadastrado";
    parte.mensagemErro = "Erro ao buscar os dados do Fornecedor/Cliente";
    parte.limpaCodigo = true;
    parte.semVerificar = [this] { return BarraTemFoco() || Trim(EdtCNPJ->Text()).empty(); };
    parte.aoAchar = [this](const common::CodigoAchado&) {
        EdtInscricao->SetText(parte_->inscricao);
        EdtUF->SetText(parte_->uf);
    };
    parte.aoLimpar = [this] {
        EdtInscricao->SetText("");
        EdtUF->SetText("");
    };
    cnpj_ = &Campo(*EdtCNPJ, *EdtNome, std::move(parte));
    EdtNome->SetReadOnly(false);  // the name stays typeable here, as it always was
    common::DefinicaoCampoCodigo modelo;
    modelo.busca = common::BuscaNaTabela(db, "CODIFICACAO_DOCUMENTOS", "CODIGO", "DESCRICAO", {}, true);
    modelo.mensagem = "Modelo de Nota Fiscal não Cadastrado";
    modelo.soDigitos = false;
    modelo.semVerificar = barra;
    modelo_ = &Campo(*EdtCodModelo, *EdtNomeModelo, std::move(modelo));
    common::DefinicaoCampoCodigo cfop;
    cfop.busca = common::BuscaNaTabela(db, "CFOP", "COD_CFO", "NOME_CFO");
    cfop.mensagem = "CFOP não Cadastrado";
    cfop.recusa = RecusaCfopSaidas;
    cfop.semVerificar = barra;
    cfop_ = &Campo(*EdtCFOP, *EdtNomeCFOP, std::move(cfop));

    EdtData->OnExit = [this](ui::Component&) {
        platform::sys::TDateTime d;
        if (BarraTemFoco() || platform::sys::TryStrToDate(EdtData->Text(), d)) return;
        ui::ShowMessage("Data Inválida");
        Foca(EdtData);
    };
    BtnGrava->OnClick = [this](ui::Component&) { BtnGravaClick(); };
    BtnExclui->OnClick = [this](ui::Component&) { BtnExcluiClick(); };
    DBGrid1->OnDblClick = [this](ui::Component&) {
        auto& q = Itens();
        if (!q.Active() || q.Eof()) return;
        ordemEdit_ = q.FieldByName("ORDEM").AsInteger();
        cfop_->Define(q.FieldByName("CFOP").AsString(), Trim(q.FieldByName("NOME_CFO").AsString()));
        EdtValorContabil->SetValue(q.FieldByName("VALOR_TOTAL").AsFloat());
        EdtBaseCalculo->SetValue(q.FieldByName("BASE_CALCULO").AsFloat());
        EdtAliquota->SetValue(q.FieldByName("ALIQUOTA").AsFloat());
        EdtICMS->SetValue(q.FieldByName("VALOR_ICMS").AsFloat());
        EdtIsentas->SetValue(q.FieldByName("ISENTA_NAO_TRIBUTADA").AsFloat());
        EdtOutras->SetValue(q.FieldByName("OUTRAS").AsFloat());
        EdtBaseRetido->SetValue(q.FieldByName("BASE_CALCULO_RETIDO").AsFloat());
        EdtICMSRetido->SetValue(q.FieldByName("ICMS_RETIDO").AsFloat());
    };
    OnCloseQuery = [this](ui::Component&, bool& pode) {
        if (!equilibrado_) {
            ui::ShowMessage("Verifique os valores digitados");
            pode = false;
            return;
        }
        fechando_ = pode;
    };
    Criado();
}

TFrmRegSaidas::~TFrmRegSaidas() { fechando_ = true; }

int TFrmRegSaidas::Codigo() const { return platform::sys::StrToIntDef(Trim(EdtCod->Text()), 0); }

void TFrmRegSaidas::PreparaInclusao() {
    EdtData->SetText(platform::sys::DateToStr(platform::sys::Date()));
    ComboEmitente->SetItemIndex(0);
    ComboSituacao->SetItemIndex(0);
    Foca(EdtData);
}

void TFrmRegSaidas::PreparaAlteracao() { Foca(EdtData); }

void TFrmRegSaidas::Mostra(const RegistroSaidas& r) {
    SetTag(1);
    EdtCod->SetText(std::to_string(r.codigo));
    EdtData->SetText(platform::sys::DateToStr(r.data));
    EdtNFInicial->SetText(r.nfInicial);
    EdtNFFinal->SetText(r.nfFinal);
    modelo_->Define(r.modelo, r.nomeModelo);
    EdtSerie->SetText(r.serie);
    EdtCNPJ->SetText(r.cnpj);
    EdtInscricao->SetText(r.inscricao);
    EdtUF->SetText(r.uf);
    EdtTotalNF->SetValue(r.total.ToDouble());
    ComboEmitente->SetItemIndex(r.proprio ? 0 : 1);
    ComboSituacao->SetItemIndex(r.cancelado ? 1 : 0);
    inserindo_ = false;
    BuscaItens();
}

void TFrmRegSaidas::ItensLidos() { equilibrado_ = Codigo() == 0 || RegistroEquilibrado(db_, Codigo()); }

bool TFrmRegSaidas::AntesDeNovo() {
    if (!equilibrado_) {
        ui::ShowMessage("Verifique os Valores Digitados");
        return false;
    }
    ordemEdit_ = 0;
    return true;
}

void TFrmRegSaidas::EdtCNPJExit() {
    if (!cnpj_->Definicao().semVerificar()) cnpj_->Verifica();
}

bool TFrmRegSaidas::GravaCabecalho() {
    RegistroSaidas r;
    r.codigo = inserindo_ ? 0 : Codigo();
    platform::sys::TryStrToDate(EdtData->Text(), r.data);
    r.nfInicial = EdtNFInicial->Text();
    r.nfFinal = EdtNFFinal->Text();
    r.modelo = EdtCodModelo->Text();
    r.serie = EdtSerie->Text();
    r.cnpj = EdtCNPJ->Text();
    r.inscricao = EdtInscricao->Text();
    r.uf = EdtUF->Text();
    r.total = C(EdtTotalNF);
    r.proprio = ComboEmitente->ItemIndex() != 1;
    r.cancelado = ComboSituacao->ItemIndex() == 1;
    try {
        EdtCod->SetText(std::to_string(GravaRegistroSaidas(db_, r, codEmp_)));
        inserindo_ = false;
        return true;
    } catch (const ErroNota& e) {
        ui::ShowMessage(e.what());
        if (Trim(EdtNFInicial->Text()).empty()) Foca(EdtNFInicial);
    }
    BuscaItens();
    return false;
}

void TFrmRegSaidas::AposGravar() {
    Foca(EdtCFOP);
    BuscaItens();
}

void TFrmRegSaidas::ExcluiCabecalho() { ExcluiRegistroSaidas(db_, Codigo()); }

void TFrmRegSaidas::BtnConsultarClick() {
    TFrmConsRegSaidas c(this, db_, codEmp_, [this](const RegistroSaidas& r) {
        Mostra(r);
        FormShow();
    });
    c.ShowModal();
}

void TFrmRegSaidas::EdtCFOPExit() {
    if (!BarraTemFoco()) cfop_->Verifica();
}

void TFrmRegSaidas::BtnGravaClick() {
    if (auto recusa = RecusaCfopSaidas(EdtCFOP->Text())) {
        ui::ShowMessage(*recusa);
        Foca(EdtCFOP);
        return;
    }
    LinhaSaidas l;
    l.ordem = ordemEdit_;
    l.cfop = EdtCFOP->Text();
    l.valorContabil = C(EdtValorContabil);
    l.base = C(EdtBaseCalculo);
    l.aliquota = C(EdtAliquota);
    l.icms = C(EdtICMS);
    l.isentas = C(EdtIsentas);
    l.outras = C(EdtOutras);
    l.baseRetido = C(EdtBaseRetido);
    l.icmsRetido = C(EdtICMSRetido);
    try {
        FechaItens();
        GravaLinhaSaidas(db_, Codigo(), l, codEmp_);
    } catch (const ErroNota& e) {
        ui::ShowMessage(e.what());
    }
    ordemEdit_ = 0;
    cfop_->Limpa();
    for (auto* e : {EdtValorContabil, EdtBaseCalculo, EdtAliquota, EdtICMS, EdtIsentas, EdtOutras, EdtBaseRetido,
                    EdtICMSRetido})
        e->SetValue(0);
    BuscaItens();
    Foca(EdtCFOP);
}

void TFrmRegSaidas::BtnExcluiClick() {
    if (ExcluiItemAtual()) BuscaItens();
}

TFrmConsRegSaidas::TFrmConsRegSaidas(ui::Component* owner, db::Database& db, int codEmp,
                                     std::function<void(const RegistroSaidas&)> escolhe)
    : common::TForm(owner), db_(db), codEmp_(codEmp), escolhe_(std::move(escolhe)) {
    SetName("FrmConsRegSaidas");
    SetCaption("Consulta do Registro de Saídas");
    SetClientSize(820, 480);
    EdtDataIni = Cria<common::TMaskEdit>(this, this, "EdtDataIni", "Período", 8, 4, 90);
    EdtDataFin = Cria<common::TMaskEdit>(this, this, "EdtDataFin", "", 104, 4, 90);
    for (auto* d : {EdtDataIni, EdtDataFin}) {
        d->SetEditMask("!99/99/0000;1;_");
        d->SetText(platform::sys::DateToStr(platform::sys::Date()));
    }
    EdtCNPJ = Cria<common::TEdit>(this, this, "EdtCNPJ", "CNPJ", 200, 4, 130);
    SoDigitos(EdtCNPJ);
    Grid = Poe<ui::StringGrid>(this, this, "Grid", 8, 50, 804, 380);
    const char* cab[] = {"CODIGO", "DATA", "CNPJ", "INSC.EST.", "UF", "MODELO", "NOTA", "SÉRIE", "TOTAL", "SIT.",
                         "EMITENTE", "COD.SAÍDA"};
    Grid->SetColCount(12);
    Grid->SetRowCount(1);
    Grid->SetFixedRows(1);
    for (int c = 0; c < 12; ++c) {
        Grid->SetCells(c, 0, cab[c]);
        Grid->SetColWidths(c, c == 2 ? 110 : 62);
    }
    BtnOk = Poe<ui::Button>(this, this, "BtnOk", 560, 442, 80, 26);
    BtnOk->SetCaption("&OK");
    BtnLocalizar = Poe<ui::Button>(this, this, "BtnLocalizar", 646, 442, 80, 26);
    BtnLocalizar->SetCaption("&Localizar");
    BtnSair = Poe<ui::Button>(this, this, "BtnSair", 732, 442, 80, 26);
    BtnSair->SetCaption("&Sair");
    BtnOk->OnClick = [this](ui::Component&) { BtnOkClick(); };
    BtnLocalizar->OnClick = [this](ui::Component&) { BtnLocalizarClick(); };
    Grid->OnDblClick = [this](ui::Component&) { BtnLocalizarClick(); };
    BtnSair->OnClick = [this](ui::Component&) { Close(); };
    Criado();
}

void TFrmConsRegSaidas::BtnOkClick() {
    platform::sys::TDateTime ini = 0, fim = 0;
    platform::sys::TryStrToDate(EdtDataIni->Text(), ini);
    platform::sys::TryStrToDate(EdtDataFin->Text(), fim);
    linhas_ = ConsultaRegistrosSaidas(db_, codEmp_, ini, fim, EdtCNPJ->Text());
    Grid->SetRowCount(static_cast<int>(linhas_.size()) + 1);
    int r = 1;
    for (const auto& l : linhas_) {
        const std::string v[] = {std::to_string(l.codigo), platform::sys::DateToStr(l.data), l.cnpj, l.inscricao, l.uf,
                                 l.modelo, l.nfInicial, l.serie,
                                 platform::sys::FormatFloat(",0.00", l.total.ToDouble()), l.cancelado ? "S" : "N",
                                 l.proprio ? "P" : "T", l.codSaida > 0 ? std::to_string(l.codSaida) : std::string()};
        for (int c = 0; c < 12; ++c) Grid->SetCells(c, r, v[c]);
        ++r;
    }
    if (!linhas_.empty()) Grid->SetRow(1);
}

void TFrmConsRegSaidas::BtnLocalizarClick() {
    const int r = Grid->Row();
    if (r < 1 || r > static_cast<int>(linhas_.size())) return;
    if (escolhe_) escolhe_(linhas_[static_cast<std::size_t>(r - 1)]);
    Close();
}

}  // namespace backoffice::purchases
