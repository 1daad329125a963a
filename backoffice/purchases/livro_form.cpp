#include "backoffice/purchases/livro_form.h"

#include "backoffice/purchases/form_helpers.h"

#include "backoffice/purchases/importacao.h"

#include <common/data_helpers.h>
#include <common/text_helpers.h>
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

const char* const kConsultaRegistros =
    "SELECT R.*, F.RAZAO_FOR, M.DESCRICAO FROM REGISTRO_LIVRO_ENTRADAS R"
    " INNER JOIN FORNECEDOR F ON (F.COD_FOR = R.COD_FOR)"
    " INNER JOIN CODIFICACAO_DOCUMENTOS M ON (M.CODIGO = R.CODIFICACAO_FISCAL)"
    " WHERE R.DATA BETWEEN :INI AND :FIN AND R.CODIGO_EMPRESA = :EMP";

// Transport documents (models 7 to 11 and 26) carry the freight kind.
bool ModeloDeTransporte(const std::string& modelo) {
    int m = 0;
    return platform::sys::TryStrToInt(Trim(modelo), m) && ((m >= 7 && m <= 11) || m == 26);
}

}  // namespace

TFrmRegEntradas::TFrmRegEntradas(ui::Component* owner, db::Database& db, int codEmp, bool passosDaBase)
    : TFrmCadastroNovo(owner), db_(db), codEmp_(codEmp), servico_(db), t_(std::make_unique<db::Transaction>(db)),
      itens_(std::make_unique<db::Query>(db, *t_)), passosDaBase_(passosDaBase) {
    SetName("FrmRegEntradas");
    SetCaption("Registro de Entradas");
    SetClientSize(820, 540);
    PanelCab = new ui::Panel(this);
    PanelCab->SetParent(Panel1);
    PanelCab->SetBounds(0, 0, 820, 130);
    auto* p = PanelCab;
    EdtCod = Cria<common::TEdit>(this, p, "EdtCod", "Código", 8, 4, 70);
    EdtCod->SetReadOnly(true);
    EdtData = Cria<common::TMaskEdit>(this, p, "EdtData", "Data", 84, 4, 90);
    EdtData->SetEditMask("!99/99/0000;1;_");
    EdtNumNF = Cria<common::TEdit>(this, p, "EdtNumNF", "Nota", 180, 4, 80);
    EdtCodModelo = Cria<common::TEdit>(this, p, "EdtCodModelo", "Modelo", 266, 4, 40);
    EdtNomeModelo = Cria<common::TEdit>(this, p, "EdtNomeModelo", "", 310, 4, 200);
    EdtNomeModelo->SetReadOnly(true);
    EdtSerie = Cria<common::TEdit>(this, p, "EdtSerie", "Série", 516, 4, 40);
    EdtSubSerie = Cria<common::TEdit>(this, p, "EdtSubSerie", "Sub-Série", 562, 4, 40);
    ComboEmitente = Cria<common::TComboBox>(this, p, "ComboEmitente", "Emitente", 608, 4, 100);
    ComboEmitente->SetStyle(ui::ComboStyle::DropDownList);
    ComboEmitente->Items().Add("Próprio");
    ComboEmitente->Items().Add("Terceiro");
    EdtCNPJ = Cria<common::TEdit>(this, p, "EdtCNPJ", "CNPJ/CPF", 8, 46, 120);
    EdtCodFor = Cria<common::TEdit>(this, p, "EdtCodFor", "Fornecedor", 134, 46, 60);
    EdtCodFor->SetReadOnly(true);
    EdtNomeFor = Cria<common::TEdit>(this, p, "EdtNomeFor", "", 198, 46, 260);
    EdtNomeFor->SetReadOnly(true);
    EdtInscricao = Cria<common::TEdit>(this, p, "EdtInscricao", "Insc.Est.", 464, 46, 110);
    EdtUF = Cria<common::TEdit>(this, p, "EdtUF", "UF", 580, 46, 36);
    EdtTotalNF = Cria<common::TCurrencyEdit>(this, p, "EdtTotalNF", "Total", 622, 46, 100);
    ComboSituacao = Cria<common::TComboBox>(this, p, "ComboSituacao", "Situação", 8, 88, 220);
    ComboSituacao->SetStyle(ui::ComboStyle::DropDownList);
    ComboSituacao->Items().Add("Documento Fiscal Normal");
    ComboSituacao->Items().Add("Documento Fiscal Cancelado");
    ComboFrete = Cria<common::TComboBox>(this, p, "ComboFrete", "Frete", 236, 88, 100);
    ComboFrete->SetStyle(ui::ComboStyle::DropDownList);
    for (const char* f : {"OUTROS", "CIF", "FOB"}) ComboFrete->Items().Add(f);
    LblFrete = nullptr;
    ComboFrete->SetVisible(false);

    PanelItens = new ui::Panel(this);
    PanelItens->SetParent(Panel1);
    PanelItens->SetBounds(0, 132, 820, 90);
    auto* i = PanelItens;
    EdtCFOP = Cria<common::TEdit>(this, i, "EdtCFOP", "CFOP", 8, 4, 60);
    EdtNomeCFOP = Cria<common::TEdit>(this, i, "EdtNomeCFOP", "", 72, 4, 220);
    EdtNomeCFOP->SetReadOnly(true);
    EdtValorContabil = Cria<common::TCurrencyEdit>(this, i, "EdtValorContabil", "Valor Contábil", 298, 4, 100);
    EdtBase = Cria<common::TCurrencyEdit>(this, i, "EdtBase", "Base", 404, 4, 90);
    EdtAliquota = Cria<common::TCurrencyEdit>(this, i, "EdtAliquota", "Alíquota", 500, 4, 60);
    EdtICMS = Cria<common::TCurrencyEdit>(this, i, "EdtICMS", "ICMS", 566, 4, 80);
    EdtIsentas = Cria<common::TCurrencyEdit>(this, i, "EdtIsentas", "Isentas", 8, 46, 90);
    EdtOutras = Cria<common::TCurrencyEdit>(this, i, "EdtOutras", "Outras", 104, 46, 90);
    EdtICMSRetido = Cria<common::TCurrencyEdit>(this, i, "EdtICMSRetido", "ICMS Retido", 200, 46, 90);
    EdtBaseRetido = Cria<common::TCurrencyEdit>(this, i, "EdtBaseRetido", "Base Retido", 296, 46, 90);
    BtnGrava = new ui::Button(this);
    BtnGrava->SetParent(i);
    BtnGrava->SetCaption("Gravar");
    BtnGrava->SetBounds(400, 60, 80, 26);
    BtnExclui = new ui::Button(this);
    BtnExclui->SetParent(i);
    BtnExclui->SetCaption("Excluir");
    BtnExclui->SetBounds(486, 60, 80, 26);
    auto* fonte = new ui::DataSource(this);
    fonte->SetDataSet(itens_.get());
    DBGrid1 = new ui::DBGrid(this);
    DBGrid1->SetParent(Panel1);
    DBGrid1->SetBounds(0, 226, 820, 260);
    DBGrid1->SetDataSource(fonte);
    const char* colunas[][2] = {{"ORDEM", "ORD"},          {"CFOP", "CFOP"},         {"NOME_CFO", "DESCRIÇÃO"},
                                {"VALOR_TOTAL", "V.CONTÁBIL"}, {"BASE_CALCULO", "BASE"}, {"ALIQUOTA", "ALÍQ."},
                                {"VALOR_ICMS", "ICMS"},    {"ISENTA_NAO_TRIBUTADA", "ISENTAS"}, {"OUTRAS", "OUTRAS"},
                                {"ICMS_RETIDO", "ICMS RET."}, {"BASE_CALCULO_RETIDO", "BASE RET."}};
    for (auto& c : colunas) DBGrid1->AddColumn(c[0], c[1], 70);

    for (auto* e : {EdtCFOP, EdtCNPJ})
        e->OnKeyPress = [](ui::Component&, char32_t& k) {
            if (!((k >= U'0' && k <= U'9') || k == 8 || k == 13)) k = 0;
        };
    EdtCFOP->OnExit = [this](ui::Component&) { EdtCFOPExit(); };
    EdtCodModelo->OnExit = [this](ui::Component&) { EdtCodModeloExit(); };
    EdtCNPJ->OnExit = [this](ui::Component&) { EdtCNPJExit(); };
    EdtData->OnExit = [this](ui::Component&) {
        platform::sys::TDateTime d;
        if (BarraTemFoco() || platform::sys::TryStrToDate(EdtData->Text(), d)) return;
        ui::ShowMessage("Data Inválida");
        Foca(EdtData);
    };
    BtnGrava->OnClick = [this](ui::Component&) { BtnGravaClick(); };
    BtnExclui->OnClick = [this](ui::Component&) { BtnExcluiClick(); };
    DBGrid1->OnDblClick = [this](ui::Component&) {
        if (!itens_->Active() || itens_->Eof()) return;
        auto& q = *itens_;
        ordemEdit_ = q.FieldByName("ORDEM").AsInteger();
        EdtCFOP->SetText(q.FieldByName("CFOP").AsString());
        EdtValorContabil->SetValue(q.FieldByName("VALOR_TOTAL").AsFloat());
        EdtBase->SetValue(q.FieldByName("BASE_CALCULO").AsFloat());
        EdtAliquota->SetValue(q.FieldByName("ALIQUOTA").AsFloat());
        EdtICMS->SetValue(q.FieldByName("VALOR_ICMS").AsFloat());
        EdtIsentas->SetValue(q.FieldByName("ISENTA_NAO_TRIBUTADA").AsFloat());
        EdtOutras->SetValue(q.FieldByName("OUTRAS").AsFloat());
        EdtICMSRetido->SetValue(q.FieldByName("ICMS_RETIDO").AsFloat());
        EdtBaseRetido->SetValue(q.FieldByName("BASE_CALCULO_RETIDO").AsFloat());
    };
    OnShow = [this](ui::Component&) { FormShow(); };
    OnCloseQuery = [this](ui::Component&, bool& pode) { fechando_ = pode; };
    OnClose = [this](ui::Component&, ui::CloseAction&) {
        if (t_->InTransaction()) t_->Commit();
    };
    Criado();
}

TFrmRegEntradas::~TFrmRegEntradas() {
    fechando_ = true;
    DBGrid1->SetDataSource(nullptr);
    itens_->Close();
}

void TFrmRegEntradas::Botoes(char a) {
    const bool edita = a == 'N' || a == 'A';
    if (a == 'N' || a == 'C' || a == 'E') LimpaCampos();
    BtnNovo->SetEnabled(!edita);
    BtnGravar->SetEnabled(edita);
    BtnCancelar->SetEnabled(edita);
    BtnAlterar->SetEnabled(a == 'G');
    BtnExcluir->SetEnabled(a == 'A' || a == 'G');
    if (edita) BtnConsultar->SetEnabled(false);
    else if (a != 'G') BtnConsultar->SetEnabled(true);
}

void TFrmRegEntradas::FormShow() {
    fechando_ = false;
    if (Tag() == 1) {
        Botoes('G');
        PanelCab->SetEnabled(false);
        PanelItens->SetEnabled(false);
        return;
    }
    if (!common::Acesso("M035", "I")) {
        common::MostraSemPermissao();
        Botoes('C');
        PanelCab->SetEnabled(false);
        PanelItens->SetEnabled(false);
        return;
    }
    inserindo_ = true;
    Botoes('N');
    PanelCab->SetEnabled(true);
    PanelItens->SetEnabled(false);
    ComboFrete->SetVisible(false);
    EdtData->SetText(platform::sys::DateToStr(platform::sys::Date()));
    ComboEmitente->SetItemIndex(1);
    ComboSituacao->SetItemIndex(0);
    Foca(EdtData);
}

void TFrmRegEntradas::Mostra(const RegistroLivro& r) {
    SetTag(1);
    EdtCod->SetText(std::to_string(r.codigo));
    EdtData->SetText(platform::sys::DateToStr(r.data));
    EdtNumNF->SetText(std::to_string(r.numero));
    EdtCodModelo->SetText(r.modelo);
    EdtNomeModelo->SetText(r.nomeModelo);
    EdtSerie->SetText(r.serie);
    EdtSubSerie->SetText(r.subSerie);
    EdtCodFor->SetText(std::to_string(r.codFor));
    EdtNomeFor->SetText(r.fornecedor);
    EdtCNPJ->SetText(r.cnpj);
    EdtInscricao->SetText(r.inscricao);
    EdtUF->SetText(r.uf);
    EdtTotalNF->SetValue(r.total.ToDouble());
    ComboEmitente->SetItemIndex(r.emitente == "P" ? 0 : 1);
    ComboSituacao->SetItemIndex(r.situacao == "N" ? 0 : 1);
    ComboFrete->SetItemIndex(r.cifFob);
    BuscaItens();
}

void TFrmRegEntradas::BuscaItens() {
    if (t_->InTransaction()) t_->Commit();
    t_->StartTransaction();
    itens_->Close();
    itens_->SetSQL("SELECT I.*, C.NOME_CFO FROM ITENS_REGISTRO_LIVRO_ENTRADAS I LEFT JOIN CFOP C ON (C.COD_CFO = I.CFOP)"
                   " WHERE I.CODIGO = :C ORDER BY I.ORDEM");
    itens_->ParamByName("C").SetAsInteger(platform::sys::StrToIntDef(EdtCod->Text(), 0));
    itens_->Open();
}

RegistroLivro TFrmRegEntradas::DaTela() const {
    RegistroLivro r;
    r.codigo = platform::sys::StrToIntDef(EdtCod->Text(), 0);
    r.data = platform::sys::StrToDate(EdtData->Text());
    r.codFor = platform::sys::StrToInt(Trim(EdtCodFor->Text()));
    r.cnpj = Trim(EdtCNPJ->Text());
    r.modelo = Trim(EdtCodModelo->Text());
    r.serie = EdtSerie->Text();
    r.numero = platform::sys::StrToInt(Trim(EdtNumNF->Text()));
    r.emitente = std::string(1, ComboEmitente->ItemIndex() == 0 ? 'P' : 'T');
    r.total = C(EdtTotalNF);
    r.situacao = std::string(1, ComboSituacao->ItemIndex() == 0 ? 'N' : 'S');
    r.uf = EdtUF->Text();
    r.inscricao = EdtInscricao->Text();
    r.subSerie = EdtSubSerie->Text();
    r.cifFob = ComboFrete->ItemIndex();
    return r;
}

bool TFrmRegEntradas::BtnGravarClick() {
    if (passosDaBase_ && !TFrmCadastroNovo::BtnGravarClick()) return false;
    if (inserindo_ && !common::Acesso("M035", "I")) {
        common::MostraSemPermissao();
        return false;
    }
    try {
        const RegistroLivro r = DaTela();
        if (inserindo_) EdtCod->SetText(std::to_string(servico_.InsereRegistro(r, codEmp_)));
        else servico_.AlteraRegistro(r);
    } catch (const std::exception&) {
        ui::ShowMessage(inserindo_ ? "erro ao gravar o registro" : "Erro ao gravar o registro");
        return false;
    }
    Botoes('G');
    PanelCab->SetEnabled(false);
    PanelItens->SetEnabled(true);
    BuscaItens();
    Foca(EdtCFOP);
    return true;
}

void TFrmRegEntradas::BtnNovoClick() {
    if (passosDaBase_) TFrmCadastroNovo::BtnNovoClick();
    if (t_->InTransaction()) t_->Commit();
    itens_->Close();
    SetTag(0);
    FormShow();
}

void TFrmRegEntradas::BtnAlterarClick() {
    if (!common::Acesso("M035", "A")) {
        common::MostraSemPermissao();
        return;
    }
    inserindo_ = false;
    PanelCab->SetEnabled(true);
    Botoes('A');
    Foca(EdtData);
}

void TFrmRegEntradas::BtnCancelarClick() {
    if (passosDaBase_) TFrmCadastroNovo::BtnCancelarClick();
    if (!PanelCab->Enabled()) {
        ui::ShowMessage("Lançamento gravado");
        return;
    }
    Botoes('C');
    PanelCab->SetEnabled(false);
    PanelItens->SetEnabled(false);
}

void TFrmRegEntradas::BtnExcluirClick() {
    if (passosDaBase_) TFrmCadastroNovo::BtnExcluirClick();
    if (!common::Acesso("M035", "E")) {
        common::MostraSemPermissao();
        return;
    }
    if (!Sim("Confirma a Exclusão do Registro?")) return;
    try {
        if (t_->InTransaction()) t_->Commit();
        itens_->Close();
        servico_.ExcluiRegistro(platform::sys::StrToInt(EdtCod->Text()));
    } catch (const std::exception&) {
        ui::ShowMessage("Erro ao Excluir o Lançamento");
        return;
    }
    PanelCab->SetEnabled(false);
    PanelItens->SetEnabled(false);
    Botoes('E');
}

void TFrmRegEntradas::BtnConsultarClick() {
    TFrmConsRegEntradas c(this, db_, codEmp_, this);
    c.SetTag(0);
    if (aoConsultar) aoConsultar(c);
    else c.ShowModal();
}

void TFrmRegEntradas::EdtCFOPExit() {
    const std::string c = Trim(EdtCFOP->Text());
    if (c.empty() || BarraTemFoco()) {
        EdtNomeCFOP->SetText("");
        return;
    }
    if (!CfopValidoParaEntradas(c)) {
        ui::ShowMessage(kCfopInvalidoEntradas);
        Foca(EdtCFOP);
        return;
    }
    db::Query q(db_);
    EdtNomeCFOP->SetText(common::BuscaDescricao("CFOP", c, "COD_CFO", "NOME_CFO", db_.DefaultTransaction(), q));
    if (!Trim(EdtNomeCFOP->Text()).empty()) return;
    ui::ShowMessage("CFOP não Cadastrado");
    Foca(EdtCFOP);
}

void TFrmRegEntradas::EdtCodModeloExit() {
    if (BarraTemFoco()) return;
    db::Query q(db_);
    EdtNomeModelo->SetText(common::BuscaDescricao("CODIFICACAO_DOCUMENTOS", Trim(EdtCodModelo->Text()), "CODIGO",
                                                  "DESCRICAO", db_.DefaultTransaction(), q));
    ComboFrete->SetVisible(ModeloDeTransporte(EdtCodModelo->Text()));
    if (!Trim(EdtNomeModelo->Text()).empty()) return;
    ui::ShowMessage("Modelo de Nota Fiscal não Cadastrado");
    Foca(EdtCodModelo);
}

void TFrmRegEntradas::EdtCNPJExit() {
    if (BarraTemFoco()) return;
    db::Query q(db_);
    try {
        q.SetSQL("SELECT COD_FOR, RAZAO_FOR, INSC_FOR, EST_FOR FROM FORNECEDOR WHERE CNPJ_FOR = :CNPJ");
        q.ParamByName("CNPJ").SetAsString(MascaraCPFCNPJ(EdtCNPJ->Text()));
        q.Open();
    } catch (const std::exception&) {
        db_.DefaultTransaction().Rollback();
        EdtCNPJ->SetText("");
        EdtNomeFor->SetText("");
        ui::ShowMessage("Erro ao buscar o Fornecedor");
        Foca(EdtCNPJ);
        return;
    }
    const bool achou = !q.Eof();
    if (achou) {
        EdtCodFor->SetText(q.Fields(0).AsString());
        EdtNomeFor->SetText(q.Fields(1).AsString());
        EdtInscricao->SetText(q.Fields(2).AsString());
        EdtUF->SetText(q.Fields(3).AsString());
    }
    q.Close();
    db_.DefaultTransaction().Commit();
    if (achou) return;
    for (auto* e : {EdtNomeFor, EdtCNPJ, EdtInscricao, EdtUF}) e->SetText("");
    ui::ShowMessage("Fornecedor não Cadastrado");
    Foca(EdtCNPJ);
}

void TFrmRegEntradas::BtnGravaClick() {
    LinhaLivro l;
    l.cfop = platform::sys::StrToIntDef(Trim(EdtCFOP->Text()), 0);
    l.base = C(EdtBase);
    l.icms = C(EdtICMS);
    l.isentas = C(EdtIsentas);
    l.outras = C(EdtOutras);
    l.aliquota = C(EdtAliquota);
    l.valorTotal = C(EdtValorContabil);
    l.icmsRetido = C(EdtICMSRetido);
    l.baseRetido = C(EdtBaseRetido);
    try {
        servico_.GravaLinha(platform::sys::StrToInt(EdtCod->Text()), ordemEdit_, l, codEmp_);
    } catch (const std::exception&) {
        ui::ShowMessage("Erro ao Gravar o Item");
    }
    ordemEdit_ = 0;
    EdtCFOP->SetText("");
    EdtNomeCFOP->SetText("");
    for (auto* e : {EdtValorContabil, EdtBase, EdtAliquota, EdtICMS, EdtIsentas, EdtOutras}) e->SetValue(0);
    BuscaItens();
    Foca(EdtCFOP);
}

void TFrmRegEntradas::BtnExcluiClick() {
    if (!itens_->Active() || itens_->Eof()) return;
    if (!Sim("Confirma a Exclusão do Item?")) return;
    try {
        const int ordem = itens_->FieldByName("ORDEM").AsInteger();
        itens_->Close();
        servico_.ExcluiLinha(platform::sys::StrToInt(EdtCod->Text()), ordem);
    } catch (const std::exception&) {
        ui::ShowMessage("Erro ao Excluir o Item");
    }
    BuscaItens();
}

TFrmConsRegEntradas::TFrmConsRegEntradas(ui::Component* owner, db::Database& db, int codEmp,
                                         TFrmRegEntradas* registro)
    : TForm(owner), db_(db), codEmp_(codEmp), registro_(registro), q_(db) {
    SetName("FrmConsRegEntradas");
    SetCaption("Consulta do Registro de Entradas");
    SetClientSize(900, 500);
    SetKeyPreview(true);
    EdtDataIni = Cria<ui::DateTimePicker>(this, this, "EdtDataIni", "Data Inicial", 8, 4, 105);
    EdtDataFin = Cria<ui::DateTimePicker>(this, this, "EdtDataFin", "Data Final", 120, 4, 105);
    EdtCNPJ = Cria<common::TEdit>(this, this, "EdtCNPJ", "CNPJ/CPF", 232, 4, 160);
    BtnOk = Poe<ui::Button>(this, this, "BtnOk", 400, 18, 80, 26);
    BtnOk->SetCaption("&OK");
    DBGrid1 = Poe<ui::DBGrid>(this, this, "DBGrid1", 4, 52, 892, 400);
    auto* fonte = new ui::DataSource(this);
    fonte->SetDataSet(&q_);
    DBGrid1->SetDataSource(fonte);
    const char* colunas[][2] = {{"CODIGO", "CÓDIGO"},      {"DATA", "DATA"},          {"VALOR_TOTAL", "TOTAL"},
                                {"RAZAO_FOR", "FORNECEDOR"}, {"CNPJ", "CNPJ"},          {"INSCRICAO", "INSC.EST."},
                                {"UF", "UF"},                {"DESCRICAO", "MODELO"},   {"NUMERO_NOTA", "NOTA"},
                                {"SERIE_NOTA", "SÉRIE"},     {"SITUACAO", "SIT."},      {"EMITENTE", "EMITENTE"},
                                {"CODIGO_ENTRADA", "COD.ENTRADA"}};
    for (auto& c : colunas) DBGrid1->AddColumn(c[0], c[1], std::string(c[0]) == "RAZAO_FOR" ? 200 : 64);
    DBGrid1->Columns()[2].displayFormat = ",#0.00";
    BtnLocalizar = Poe<ui::Button>(this, this, "BtnLocalizar", 8, 460, 100, 28);
    BtnLocalizar->SetCaption("&Localizar");
    BtnOk->OnClick = [this](ui::Component&) { BtnOkClick(); };
    BtnLocalizar->OnClick = [this](ui::Component&) { BtnLocalizarClick(); };
    DBGrid1->OnDblClick = [this](ui::Component&) { BtnLocalizarClick(); };
    OnKeyDown = [this](ui::Component&, ui::Word& k, ui::ShiftState) {
        if (k == ui::VK_ESCAPE) Close();
    };
    OnShow = [this](ui::Component&) { FormShow(); };
    OnClose = [this](ui::Component&, ui::CloseAction&) {
        q_.Close();
        if (db_.DefaultTransaction().InTransaction()) db_.DefaultTransaction().Commit();
    };
    Criado();
}

TFrmConsRegEntradas::~TFrmConsRegEntradas() {
    DBGrid1->SetDataSource(nullptr);
    q_.Close();
}

void TFrmConsRegEntradas::FormShow() {
    EdtDataIni->SetDate(platform::sys::Date());
    EdtDataFin->SetDate(platform::sys::Date());
    EdtCNPJ->SetText("");
    Foca(EdtDataIni);
}

void TFrmConsRegEntradas::BtnOkClick() {
    const std::string cnpj = Trim(EdtCNPJ->Text());
    q_.Close();
    q_.SetSQL(cnpj.empty() ? std::string(kConsultaRegistros) + " ORDER BY R.DATA, R.CODIGO"
                           : std::string(kConsultaRegistros) + " AND R.CNPJ = :CNPJ ORDER BY R.DATA, R.CODIGO");
    q_.ParamByName("INI").SetAsDate(EdtDataIni->Date());
    q_.ParamByName("FIN").SetAsDate(EdtDataFin->Date());
    q_.ParamByName("EMP").SetAsInteger(codEmp_);
    if (!cnpj.empty()) q_.ParamByName("CNPJ").SetAsString(cnpj);
    q_.Open();
    Foca(DBGrid1);
}

void TFrmConsRegEntradas::BtnLocalizarClick() {
    if (!q_.Active() || q_.Eof() || !registro_ || Tag() != 0) return;
    const RegistroLivro r = LivroEntradasService(db_).Le(q_.FieldByName("CODIGO").AsInteger());
    registro_->Mostra(r);
    registro_->ComboFrete->SetVisible(ModeloDeTransporte(r.modelo));
    registro_->FormShow();
    Close();
}

}  // namespace backoffice::purchases
