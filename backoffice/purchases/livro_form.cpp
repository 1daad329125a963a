/*
 * Builds the entries-book register window and its consult on top of the shared fiscal-book form.
 * The constructor lays out the header and line inputs and wires three code fields (model, CNPJ,
 * CFOP) whose look-ups fill their neighbours. Saving goes from the screen through DaTela into a
 * RegistroLivro and on to LivroEntradasService, while Mostra takes the opposite way. The consult
 * lists records in its own query and hands the chosen one back to the register through Mostra. The
 * code in EdtCod ties lines to their record, so a header must have its code there before a line is
 * written.
 */
#include "backoffice/purchases/livro_form.h"

#include "backoffice/purchases/form_helpers.h"

#include "backoffice/purchases/importacao.h"

#include <common/text_helpers.h>
#include <platform/sys/format.h>
#include <platform/ui/messages.h>
#include <platform/util/text.h>

namespace backoffice::purchases {

using namespace detail;

namespace {

// Transport documents (models 7 to 11 and 26) carry the freight kind.
bool ModeloDeTransporte(const std::string& modelo) {
    // A text code such as "2D" does not parse and so counts as no transport model; "8" and "26"
    // give true, "12" false.
    int m = 0;
    return platform::sys::TryStrToInt(Trim(modelo), m) && ((m >= 7 && m <= 11) || m == 26);
}

common::DefinicaoCabecalho Registro(bool passosDaBase) {
    auto d = CabecalhoDeLancamento("M035", "Confirma a Exclusão do Registro?", "Erro ao Excluir o Lançamento");
    d.passosDaBase = passosDaBase;
    return d;
}

// The column names are fields of the LeLinhasLivro query. A double click on the grid reads the
// same names back into the line inputs, so renaming one means changing both places.
common::DefinicaoItens LinhasDoRegistro(std::function<void(int, int)> exclui) {
    auto d = LinhasDoLancamento(LeLinhasLivro, std::move(exclui), "Erro ao Excluir o Item");
    for (auto [campo, titulo] : {std::pair{"ORDEM", "ORD"}, {"CFOP", "CFOP"}, {"NOME_CFO", "DESCRIÇÃO"},
                                 {"VALOR_TOTAL", "V.CONTÁBIL"}, {"BASE_CALCULO", "BASE"}, {"ALIQUOTA", "ALÍQ."},
                                 {"VALOR_ICMS", "ICMS"}, {"ISENTA_NAO_TRIBUTADA", "ISENTAS"}, {"OUTRAS", "OUTRAS"},
                                 {"ICMS_RETIDO", "ICMS RET."}, {"BASE_CALCULO_RETIDO", "BASE RET."}})
        d.colunas.push_back({campo, titulo, 70});
    return d;
}

// The 1 is an index into the issuer list, so a new record starts as "Terceiro". The three false
// flags put the retained ICMS before its base, keep both retained values after a line is saved,
// and leave the CFOP's name alone when a grid line is brought back.
constexpr FormaLivro kEntradas{"FrmRegEntradas", "Registro de Entradas", "!99/99/0000;1;_", 1, "EdtBase",
                               "Base Retido", false, false, false};

}  // namespace

// The delete callback is handed to the base class before servico_ exists, so it may run only once
// construction is over, as it does when a line is deleted.
TFrmRegEntradas::TFrmRegEntradas(ui::Component* owner, db::Database& db, int codEmp, bool passosDaBase)
    : TFrmLivroFiscal(owner, db, kEntradas, Registro(passosDaBase),
                      LinhasDoRegistro([this](int c, int ordem) { servico_.ExcluiLinha(c, ordem); })),
      codEmp_(codEmp), servico_(db) {
    auto* p = PanelCab;
    EdtNumNF = Cria<common::TEdit>(this, p, "EdtNumNF", "Nota", 180, 4, 80);
    EdtCodModelo = Cria<common::TEdit>(this, p, "EdtCodModelo", "Modelo", 266, 4, 40);
    EdtNomeModelo = Cria<common::TEdit>(this, p, "EdtNomeModelo", "", 310, 4, 200);
    EdtSerie = Cria<common::TEdit>(this, p, "EdtSerie", "Série", 516, 4, 40);
    EdtSubSerie = Cria<common::TEdit>(this, p, "EdtSubSerie", "Sub-Série", 562, 4, 40);
    CriaEmitente(608);
    EdtCNPJ = Cria<common::TEdit>(this, p, "EdtCNPJ", "CNPJ/CPF", 8, 46, 120);
    EdtCodFor = Cria<common::TEdit>(this, p, "EdtCodFor", "Fornecedor", 134, 46, 60);
    EdtCodFor->SetReadOnly(true);
    EdtNomeFor = Cria<common::TEdit>(this, p, "EdtNomeFor", "", 198, 46, 260);
    EdtInscricao = Cria<common::TEdit>(this, p, "EdtInscricao", "Insc.Est.", 464, 46, 110);
    EdtUF = Cria<common::TEdit>(this, p, "EdtUF", "UF", 580, 46, 36);
    EdtTotalNF = Cria<common::TCurrencyEdit>(this, p, "EdtTotalNF", "Total", 622, 46, 100);
    CriaSituacao();
    ComboFrete = Cria<common::TComboBox>(this, p, "ComboFrete", "Frete", 236, 88, 100);
    ComboFrete->SetStyle(ui::ComboStyle::DropDownList);
    for (const char* f : {"OUTROS", "CIF", "FOB"}) ComboFrete->Items().Add(f);
    LblFrete = nullptr;
    ComboFrete->SetVisible(false);
    // CriaLinha also sets cfop_, which BtnGravaClick and LimpaItens use without a check. A refusal
    // is a returned message and nullopt accepts: "1102" goes on to the look-up, "5102" is turned
    // down before it.
    EdtBase = CriaLinha(
        [](const std::string& c) -> std::optional<std::string> {
            if (CfopValidoParaEntradas(c)) return std::nullopt;
            return std::string(kCfopInvalidoEntradas);
        },
        "Gravar", "Excluir", true, 11);

    modelo_ = &CampoModelo(*EdtCodModelo, *EdtNomeModelo, 3, EdtSerie);
    modelo_->Definicao().vazioSemMensagem = false;
    // Both outcomes work the freight list out again from the code field, so it cannot stay visible
    // for a model that was replaced or cleared.
    modelo_->Definicao().aoAchar = [this](const common::CodigoAchado&) { MostraFrete(); };
    modelo_->Definicao().aoLimpar = [this] { MostraFrete(); };
    common::DefinicaoCampoCodigo cnpj;
    // The look-up keeps the whole supplier in fornecedor_, because CodigoAchado has room only for
    // code and name. The typed text is masked for the search, as suppliers are stored masked, but
    // handed back as typed.
    cnpj.busca = [this, &db](const std::string& texto) -> std::optional<common::CodigoAchado> {
        fornecedor_ = FornecedorDoCnpj(db, MascaraCPFCNPJ(texto));
        if (!fornecedor_) return std::nullopt;
        return common::CodigoAchado{texto, fornecedor_->razao};
    };
    cnpj.mensagem = "Fornecedor não Cadastrado";
    cnpj.mensagemErro = "Erro ao buscar o Fornecedor";
    cnpj.vazioSemMensagem = false;
    cnpj.limpaCodigo = true;
    cnpj.semVerificar = [this] { return BarraTemFoco(); };
    // Dereferences fornecedor_ unchecked: this relies on the search above having just found a
    // supplier.
    cnpj.aoAchar = [this](const common::CodigoAchado&) {
        EdtCodFor->SetText(std::to_string(fornecedor_->codFor));
        EdtInscricao->SetText(fornecedor_->inscricao);
        EdtUF->SetText(fornecedor_->uf);
    };
    cnpj.aoLimpar = [this] {
        EdtInscricao->SetText("");
        EdtUF->SetText("");
    };
    cnpj.abreCadastro = [this] {
        if (AbreForm) AbreForm("TFrmCadFor", 0);
    };
    cnpj_ = &ComTeclas(Campo(*EdtCNPJ, *EdtNomeFor, std::move(cnpj)));
    Criado();
}

void TFrmRegEntradas::MostraFrete() { ComboFrete->SetVisible(ModeloDeTransporte(EdtCodModelo->Text())); }

void TFrmRegEntradas::PreparaInclusao() {
    ComboFrete->SetVisible(false);
    TFrmLivroFiscal::PreparaInclusao();
}

// EdtCod is filled first and BuscaItens comes last, since Codigo() takes the record's key from
// that field.
void TFrmRegEntradas::Mostra(const RegistroLivro& r) {
    SetTag(1);
    EdtCod->SetText(std::to_string(r.codigo));
    EdtData->SetText(platform::sys::DateToStr(r.data));
    EdtNumNF->SetText(std::to_string(r.numero));
    modelo_->Define(r.modelo, r.nomeModelo);
    EdtSerie->SetText(r.serie);
    EdtSubSerie->SetText(r.subSerie);
    EdtCodFor->SetText(std::to_string(r.codFor));
    cnpj_->Define(r.cnpj, r.fornecedor);
    EdtInscricao->SetText(r.inscricao);
    EdtUF->SetText(r.uf);
    EdtTotalNF->SetValue(r.total.ToDouble());
    // Only "P" and "N" are told apart; other stored values show as the second item, and DaTela
    // then writes them back as "T" and "S".
    ComboEmitente->SetItemIndex(r.emitente == "P" ? 0 : 1);
    ComboSituacao->SetItemIndex(r.situacao == "N" ? 0 : 1);
    // The stored number is the list index: 0 OUTROS, 1 CIF, 2 FOB, and -1 for no choice.
    ComboFrete->SetItemIndex(r.cifFob);
    BuscaItens();
}

// Gathers the header for saving. The purchase code has no input on this form, so codEntrada keeps
// its default of 0.
RegistroLivro TFrmRegEntradas::DaTela() const {
    RegistroLivro r;
    r.codigo = Codigo();
    // The date, supplier and note number are converted without a fallback value, so a blank one
    // ends the save with an error instead of storing a zero.
    r.data = platform::sys::StrToDate(EdtData->Text());
    r.codFor = platform::sys::StrToInt(Trim(EdtCodFor->Text()));
    r.cnpj = cnpj_->Texto();
    r.modelo = modelo_->Texto();
    r.serie = EdtSerie->Text();
    r.numero = platform::sys::StrToInt(Trim(EdtNumNF->Text()));
    r.emitente = std::string(1, ComboEmitente->ItemIndex() == 0 ? 'P' : 'T');
    r.total = Currency::FromDouble(EdtTotalNF->Value());
    r.situacao = std::string(1, ComboSituacao->ItemIndex() == 0 ? 'N' : 'S');
    r.uf = EdtUF->Text();
    r.inscricao = EdtInscricao->Text();
    r.subSerie = EdtSubSerie->Text();
    r.cifFob = ComboFrete->ItemIndex();
    return r;
}

// The codes as typed now, however their fields were left.
bool TFrmRegEntradas::ConfereCabecalho() { return modelo_->Verifica() && cnpj_->Verifica(); }

// Returns false after telling the user, so a failed save never looks like a finished one. DaTela
// runs inside the try, which gives a bad number or date the same message as a database error.
bool TFrmRegEntradas::GravaCabecalho() {
    try {
        const RegistroLivro r = DaTela();
        // The new record's code goes to EdtCod at once, because the lines typed next are saved
        // under it.
        if (inserindo_) EdtCod->SetText(std::to_string(servico_.InsereRegistro(r, codEmp_)));
        else servico_.AlteraRegistro(r);
        return true;
    } catch (const std::exception&) {
        ui::ShowMessage(inserindo_ ? "erro ao gravar o registro" : "Erro ao gravar o registro");
        return false;
    }
}

void TFrmRegEntradas::ExcluiCabecalho() { servico_.ExcluiRegistro(platform::sys::StrToInt(EdtCod->Text())); }

// The consult lives on the stack: a handler in aoConsultar must finish with it before returning.
// Tag 0 is what lets BtnLocalizarClick hand a record back.
void TFrmRegEntradas::BtnConsultarClick() {
    TFrmConsRegEntradas c(this, db_, codEmp_, this);
    c.SetTag(0);
    if (aoConsultar) aoConsultar(c);
    else c.ShowModal();
}

// Moving to the toolbar skips the check, so a button can be reached with a wrong code still typed;
// ConfereCabecalho checks the code again.
void TFrmRegEntradas::EdtCodModeloExit() {
    if (!BarraTemFoco()) modelo_->Verifica();
}

void TFrmRegEntradas::EdtCNPJExit() {
    if (!BarraTemFoco()) cnpj_->Verifica();
}

// ordemEdit_ decides the outcome: 0 adds a line at the next position, while a value set by a
// double click on the grid rewrites that line.
void TFrmRegEntradas::BtnGravaClick() {
    if (!cfop_->Verifica()) return;
    const ValoresLinhaLivro v = Valores();
    // Filled by position, and the two structs differ in order: the rate is third in
    // ValoresLinhaLivro but comes after `outras` in LinhaLivro. Adding or moving a field in
    // LinhaLivro shifts values silently, as they are all Currency.
    const LinhaLivro l{platform::sys::StrToIntDef(cfop_->Texto(), 0), v.valorContabil, v.base, v.icms, v.isentas,
                       v.outras, v.aliquota, v.icmsRetido, v.baseRetido};
    GravaLinha([&] { servico_.GravaLinha(platform::sys::StrToInt(EdtCod->Text()), ordemEdit_, l, codEmp_); },
               "Erro ao Gravar o Item");
}

TFrmConsRegEntradas::TFrmConsRegEntradas(ui::Component* owner, db::Database& db, int codEmp,
                                         TFrmRegEntradas* registro)
    : TFrmConsNovo(owner, LayoutDescrito{}), db_(db), codEmp_(codEmp), registro_(registro), q_(db) {
    std::vector<common::ColunaConsulta> colunas;
    for (auto [campo, titulo] : std::initializer_list<std::pair<const char*, const char*>>{
             {"CODIGO", "CÓDIGO"}, {"DATA", "DATA"}, {"VALOR_TOTAL", "TOTAL"}, {"RAZAO_FOR", "FORNECEDOR"},
             {"CNPJ", "CNPJ"}, {"INSCRICAO", "INSC.EST."}, {"UF", "UF"}, {"DESCRICAO", "MODELO"},
             {"NUMERO_NOTA", "NOTA"}, {"SERIE_NOTA", "SÉRIE"}, {"SITUACAO", "SIT."}, {"EMITENTE", "EMITENTE"},
             {"CODIGO_ENTRADA", "COD.ENTRADA"}})
        colunas.push_back({campo, titulo, std::string(campo) == "RAZAO_FOR" ? 200 : 64,
                           std::string(campo) == "VALOR_TOTAL" ? ",#0.00" : ""});
    MontaLayout({.nome = "FrmConsRegEntradas", .titulo = "Consulta do Registro de Entradas", .largura = 900,
                 .altura = 500, .teclasPrimeiro = true,
                 .pecas = {Peca<ui::Label>(nullptr, "", {8, 4, 105, 15}, "Data Inicial"),
                           Peca(EdtDataIni, "EdtDataIni", {8, 20, 105}),
                           Peca<ui::Label>(nullptr, "", {120, 4, 105, 15}, "Data Final"),
                           Peca(EdtDataFin, "EdtDataFin", {120, 20, 105}),
                           Peca<ui::Label>(nullptr, "", {232, 4, 160, 15}, "CNPJ/CPF"),
                           Peca(EdtCNPJ, "EdtCNPJ", {232, 20, 160}),
                           PecaBotao(BtnOk, "BtnOk", "&OK", {400, 18, 80, 26}),
                           PecaGrade(DBGrid1, "DBGrid1", {4, 52, 892, 400}, q_, std::move(colunas)),
                           PecaBotao(BtnLocalizar, "BtnLocalizar", "&Localizar", {8, 460, 100, 28})},
                 .pesquisa = [this] { BtnOkClick(); }, .escolha = [this] { BtnLocalizarClick(); }, .formShow = true});
    OnKeyDown = [this](ui::Component&, ui::Word& k, ui::ShiftState) {
        if (k == ui::VK_ESCAPE) Close();
    };
    // The query closes before the commit. The commit covers everything pending in the database's
    // default transaction, not just this window's reading.
    OnClose = [this](ui::Component&, ui::CloseAction&) {
        q_.Close();
        if (db_.DefaultTransaction().InTransaction()) db_.DefaultTransaction().Commit();
    };
    Criado();
}

// q_ is destroyed before the base class part that holds the grid, so the grid is detached first.
// OnClose cannot be relied on for this, as the window may be destroyed without having been closed.
TFrmConsRegEntradas::~TFrmConsRegEntradas() {
    DBGrid1->SetDataSource(nullptr);
    q_.Close();
}

// Each showing drops the previous filter; with the CNPJ empty, the consult covers all suppliers.
void TFrmConsRegEntradas::FormShow() {
    HojeNoPeriodo(EdtDataIni, EdtDataFin);
    EdtCNPJ->SetText("");
    Foca(EdtDataIni);
}

void TFrmConsRegEntradas::BtnOkClick() {
    ConsultaRegistrosLivro(q_, codEmp_, EdtDataIni->Date(), EdtDataFin->Date(), Trim(EdtCNPJ->Text()));
    Foca(DBGrid1);
}

void TFrmConsRegEntradas::BtnLocalizarClick() {
    // With no current row, no register to answer to, or a Tag other than 0, the choice does
    // nothing and the window stays open.
    if (!q_.Active() || q_.Eof() || !registro_ || Tag() != 0) return;
    // The grid row supplies only the code; the record is read anew, as the list lacks fields such
    // as the sub-series.
    const RegistroLivro r = LivroEntradasService(db_).Le(q_.FieldByName("CODIGO").AsInteger());
    registro_->Mostra(r);
    // Mostra sets the freight choice without touching the list's visibility directly, so it is
    // settled here from the record's model.
    registro_->ComboFrete->SetVisible(ModeloDeTransporte(r.modelo));
    registro_->FormShow();
    Close();
}

}  // namespace backoffice::purchases
