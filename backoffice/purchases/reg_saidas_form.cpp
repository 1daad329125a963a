/*
 * Edits exits-book records, each a header with its CFOP lines, and finds stored ones through a
 * modal consult. A record comes in by typing or through Mostra, which receives the row chosen in
 * the consult; saving the header yields the code under which BtnGravaClick stores lines. The flag
 * equilibrado_ links the steps: ItensLidos recomputes it from the database, and PodeFechar and
 * AntesDeNovo refuse while it is false. The flag inserindo_ decides whether a header save creates
 * or updates.
 */
#include "backoffice/purchases/reg_saidas_form.h"

#include "backoffice/purchases/notas_forms_comum.h"

#include <common/data_digitada.h>
#include <platform/sys/datetime.h>
#include <platform/sys/format.h>
#include <platform/ui/messages.h>
#include <platform/util/text.h>

namespace backoffice::purchases {

using namespace detail;

namespace {

// The delete callback keeps `banco` by reference, so the database must outlive the form.
common::DefinicaoItens LinhasDeSaidas(db::Database& banco) {
    auto d = LinhasDoLancamento(
        LeLinhasSaidas, [&banco](int codigo, int ordem) { ExcluiLinhaSaidas(banco, codigo, ordem); }, "");
    // The first entry names std::pair so that the list's element type can be deduced; the bare
    // braces after it then convert to that type.
    for (auto [campo, titulo] : {std::pair{"CFOP", "CFOP"}, {"VALOR_TOTAL", "VL.CONTÁBIL"},
                                 {"BASE_CALCULO", "BASE CÁLCULO"}, {"ALIQUOTA", "ALÍQ."}, {"VALOR_ICMS", "ICMS"},
                                 {"ISENTA_NAO_TRIBUTADA", "ISENTAS"}, {"OUTRAS", "OUTRAS"},
                                 {"BASE_CALCULO_RETIDO", "B.C. RETIDO"}, {"ICMS_RETIDO", "ICMS RETIDO"}})
        d.colunas.push_back({campo, titulo, 80});
    return d;
}

// The values are positional and must stay in the order of FormaLivro's fields.
constexpr FormaLivro kSaidas{"FrmRegSaidas", "Registro de Saídas", "99/99/9999;1;_", 0, "EdtBaseCalculo",
                             "B.C. Retido", true, true, true};

}  // namespace

// The edits are created first because the two code fields set up further down are tied to controls
// that must already exist. Criado comes last, when everything is in place.
TFrmRegSaidas::TFrmRegSaidas(ui::Component* owner, db::Database& db, int codEmp)
    : TFrmLivroFiscal(owner, db, kSaidas, CabecalhoDeLancamento("M036", "Confirma a Exclusão do Registro?"),
                      LinhasDeSaidas(db)), codEmp_(codEmp) {
    auto* p = PanelCab;
    EdtNFInicial = Cria<common::TEdit>(this, p, "EdtNFInicial", "NF Inicial", 180, 4, 70);
    EdtNFFinal = Cria<common::TEdit>(this, p, "EdtNFFinal", "NF Final", 256, 4, 70);
    // Digits only and at most six, so the highest note number that can be typed is 999999.
    for (auto* e : {EdtNFInicial, EdtNFFinal}) {
        e->SetMaxLength(6);
        SoDigitos(e);
    }
    EdtCodModelo = Cria<common::TEdit>(this, p, "EdtCodModelo", "Modelo", 332, 4, 40);
    EdtCodModelo->SetMaxLength(2);
    EdtNomeModelo = Cria<common::TEdit>(this, p, "EdtNomeModelo", "", 376, 4, 200);
    EdtSerie = Cria<common::TEdit>(this, p, "EdtSerie", "Série", 582, 4, 40);
    EdtSerie->SetMaxLength(3);
    CriaEmitente(628);
    EdtCNPJ = Cria<common::TEdit>(this, p, "EdtCNPJ", "CNPJ/CPF", 8, 46, 120);
    EdtCNPJ->SetMaxLength(14);
    EdtNome = Cria<common::TEdit>(this, p, "EdtNome", "Nome", 134, 46, 260);
    EdtInscricao = Cria<common::TEdit>(this, p, "EdtInscricao", "Insc.Est.", 400, 46, 110);
    EdtInscricao->SetMaxLength(14);
    EdtUF = Cria<common::TEdit>(this, p, "EdtUF", "UF", 516, 46, 36);
    EdtUF->SetMaxLength(2);
    EdtTotalNF = Cria<common::TCurrencyEdit>(this, p, "EdtTotalNF", "Total", 558, 46, 100);
    CriaSituacao();
    EdtBaseCalculo = CriaLinha(RecusaCfopSaidas, "&Gravar", "&Excluir", false, 12);

    common::DefinicaoCampoCodigo parte;
    // CodigoAchado carries only the code and the name, so the search leaves its full result in
    // parte_ for aoAchar to take the registration and state from. parte_ is set whenever the
    // search succeeds, which is what allows the unchecked dereference there.
    parte.busca = [this, &db](const std::string& digitos) -> std::optional<common::CodigoAchado> {
        parte_ = ParteDoCnpj(db, digitos);
        if (!parte_) return std::nullopt;
        return common::CodigoAchado{digitos, parte_->nome};
    };
    parte.mensagem = "Fornecedor/Cliente não Cadastrado";
    parte.mensagemErro = "Erro ao buscar os dados do Fornecedor/Cliente";
    parte.limpaCodigo = true;
    // EdtCNPJExit asks this before looking the CNPJ up, so a blank field or focus on the bar
    // causes no lookup on exit. ConfereCabecalho does not ask it and calls Verifica directly.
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
    modelo_ = &CampoModelo(*EdtCodModelo, *EdtNomeModelo, 4, EdtSerie);
    Criado();
}

bool TFrmRegSaidas::PodeFechar() {
    if (equilibrado_) return true;
    ui::ShowMessage("Verifique os valores digitados");
    return false;
}

// Loads a stored record into the edits. BuscaItens comes last, once EdtCod holds the record's
// code.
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
    // Index 0 means own-issued and 1 the other choice; for the status, 1 means cancelled.
    // GravaCabecalho reads the same indexes back, and there no selection (-1) counts as own-issued
    // and not cancelled.
    ComboEmitente->SetItemIndex(r.proprio ? 0 : 1);
    ComboSituacao->SetItemIndex(r.cancelado ? 1 : 0);
    // The record already exists, so the next header save must carry its code instead of 0.
    inserindo_ = false;
    BuscaItens();
}

// With code 0 there is no record to balance and the form counts as balanced. Otherwise the check
// works on what is stored under the code, not on what is typed in the edits.
void TFrmRegSaidas::ItensLidos() { equilibrado_ = Codigo() == 0 || RegistroEquilibrado(db_, Codigo()); }

bool TFrmRegSaidas::AntesDeNovo() {
    if (!equilibrado_) {
        ui::ShowMessage("Verifique os Valores Digitados");
        return false;
    }
    // The order number belongs to a line of the previous record and must not be carried into the
    // new one.
    ordemEdit_ = 0;
    return true;
}

void TFrmRegSaidas::EdtCNPJExit() {
    if (!cnpj_->Definicao().semVerificar()) cnpj_->Verifica();
}

// The codes as typed now, however their fields were left.
bool TFrmRegSaidas::ConfereCabecalho() { return modelo_->Verifica() && cnpj_->Verifica(); }

// Returns true only once the header is stored. A refusal by the save (ErroNota) is shown and ends
// in false; other exceptions pass through to the caller.
bool TFrmRegSaidas::GravaCabecalho() {
    if (!common::DatasValidas({EdtData})) return false;
    RegistroSaidas r;
    // Code 0 asks for a new record; the code returned by the save goes into EdtCod, where later
    // steps find it.
    r.codigo = inserindo_ ? 0 : Codigo();
    platform::sys::TryStrToDate(EdtData->Text(), r.data);
    r.nfInicial = EdtNFInicial->Text();
    r.nfFinal = EdtNFFinal->Text();
    r.modelo = EdtCodModelo->Text();
    r.serie = EdtSerie->Text();
    r.cnpj = EdtCNPJ->Text();
    r.inscricao = EdtInscricao->Text();
    r.uf = EdtUF->Text();
    r.total = Currency::FromDouble(EdtTotalNF->Value());
    r.proprio = ComboEmitente->ItemIndex() != 1;
    r.cancelado = ComboSituacao->ItemIndex() == 1;
    try {
        EdtCod->SetText(std::to_string(GravaRegistroSaidas(db_, r, codEmp_)));
        // Cleared only after the save succeeded, so a retry after a failure still creates the
        // record.
        inserindo_ = false;
        return true;
    } catch (const ErroNota& e) {
        ui::ShowMessage(e.what());
        if (Trim(EdtNFInicial->Text()).empty()) Foca(EdtNFInicial);
    }
    // Reached only after a refused save: the success path has already returned.
    BuscaItens();
    return false;
}

void TFrmRegSaidas::ExcluiCabecalho() { ExcluiRegistroSaidas(db_, Codigo()); }

void TFrmRegSaidas::BtnConsultarClick() {
    // Mostra runs while the consult is still open, because BtnLocalizarClick calls back before it
    // closes.
    TFrmConsRegSaidas c(this, db_, codEmp_, [this](const RegistroSaidas& r) {
        Mostra(r);
        FormShow();
    });
    c.ShowModal();
}

void TFrmRegSaidas::BtnGravaClick() {
    // The exits-book refusal comes before the code lookup, so a CFOP that does not belong here
    // gets its own message and the focus returns to it.
    if (auto recusa = RecusaCfopSaidas(EdtCFOP->Text())) {
        ui::ShowMessage(*recusa);
        Foca(EdtCFOP);
        return;
    }
    if (!cfop_->Verifica()) return;
    const ValoresLinhaLivro v = Valores();
    // Positional as well: the order number of the line being edited, the CFOP, then the amounts in
    // LinhaSaidas order.
    const LinhaSaidas l{ordemEdit_, EdtCFOP->Text(), v.valorContabil, v.base,       v.aliquota,
                        v.icms,     v.isentas,       v.outras,        v.baseRetido, v.icmsRetido};
    GravaLinha([&] { GravaLinhaSaidas(db_, Codigo(), l, codEmp_); }, "");
}

TFrmConsRegSaidas::TFrmConsRegSaidas(ui::Component* owner, db::Database& db, int codEmp,
                                     std::function<void(const RegistroSaidas&)> escolhe)
    : TFrmConsNovo(owner, LayoutDescrito{}), db_(db), codEmp_(codEmp), escolhe_(std::move(escolhe)) {
    // Built here and not in the base initializer, because the pieces fill this class's own members
    // and BtnOk is a reference bound only after the base exists. In the grid, column 2 (CNPJ) is
    // 110 wide and the other eleven are 62: 110 + 11 * 62 = 792, within the grid's 804.
    MontaLayout({.nome = "FrmConsRegSaidas", .titulo = "Consulta do Registro de Saídas", .largura = 820, .altura = 480,
                 .pecas = {{[this](common::TForm&, ui::Control* pai) -> ui::Control* {
                               PeriodoDeHoje(this, pai, EdtDataIni, EdtDataFin);
                               return EdtDataFin;
                           }},
                           Peca<ui::Label>(nullptr, "", {200, 4, 130, 15}, "CNPJ"),
                           Peca(EdtCNPJ, "EdtCNPJ", {200, 20, 130}, {}, [](common::TEdit& e) { SoDigitos(&e); }),
                           PecaGradeTexto(Grid, "Grid", {8, 50, 804, 380},
                                          {"CODIGO", "DATA", "CNPJ", "INSC.EST.", "UF", "MODELO", "NOTA", "SÉRIE",
                                           "TOTAL", "SIT.", "EMITENTE", "COD.SAÍDA"},
                                          [](int c) { return c == 2 ? 110 : 62; }, true),
                           PecaBotao(BtnOk, "BtnOk", "&OK", {560, 442, 80, 26}),
                           PecaBotao(BtnLocalizar, "BtnLocalizar", "&Localizar", {646, 442, 80, 26}),
                           PecaBotao(BtnSair, "BtnSair", "&Sair", {732, 442, 80, 26})},
                 .pesquisa = [this] { BtnOkClick(); }, .escolha = [this] { BtnLocalizarClick(); },
                 .escFecha = true});
    Criado();
}

void TFrmConsRegSaidas::BtnOkClick() {
    platform::sys::TDateTime ini = 0, fim = 0;
    platform::sys::TryStrToDate(EdtDataIni->Text(), ini);
    platform::sys::TryStrToDate(EdtDataFin->Text(), fim);
    linhas_ = ConsultaRegistrosSaidas(db_, codEmp_, ini, fim, EdtCNPJ->Text());
    // Rows follow the order of linhas_, which BtnLocalizarClick relies on to get from the selected
    // row to its record. The note column shows only the first number, so a record for notes 10 to
    // 15 appears as 10.
    detail::MostraLinhas(Grid, linhas_, [](const auto& l) {
        return std::vector<std::string>{std::to_string(l.codigo), platform::sys::DateToStr(l.data), l.cnpj, l.inscricao,
                                        l.uf, l.modelo, l.nfInicial, l.serie,
                                        platform::sys::FormatFloat(",0.00", l.total.ToDouble()),
                                        l.cancelado ? "S" : "N", l.proprio ? "P" : "T",
                                        l.codSaida > 0 ? std::to_string(l.codSaida) : std::string()};
    });
}

void TFrmConsRegSaidas::BtnLocalizarClick() {
    const auto* l = LinhaEscolhida(Grid, linhas_);
    // With no row chosen the window stays open.
    if (!l) return;
    // Called before Close, while linhas_ and the record in it are certain to exist.
    if (escolhe_) escolhe_(*l);
    Close();
}

}  // namespace backoffice::purchases
