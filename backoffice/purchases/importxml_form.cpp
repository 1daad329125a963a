/*
 * Shows a supplier's NF-e XML, matches it against the database and saves it as a purchase. Loading
 * parses the text into dados_, which is the working copy: the items and instalments grids are
 * rebuilt from it, and registrations, associations and the save all take their data from it.
 * Processar fills process_ with what did not match and unlocks saving when nothing is left;
 * Executar Ações carries out the chosen action of each row and then runs Processar again. COD_FOR
 * and Fiscais carry the result of the last Processar into the save. Database work goes through
 * servico_, except one read of a product's factor; callbacks in ctx_ supply the dialogs.
 */
#include "backoffice/purchases/importxml_form.h"

#include <backoffice/base/cliques.h>
#include "backoffice/purchases/form_helpers.h"

#include <fiscal/nfe/danfe/danfefr.h>
#include <fiscal/nfe/danfe/orvinfedanfe.h>
#include <platform/sys/format.h>
#include <platform/ui/messages.h>
#include <platform/util/text.h>

#include <fstream>
#include <sstream>

namespace backoffice::purchases {

using namespace detail;

namespace {

// Holds the one pointer to the open window. It is returned by reference so that the constructor,
// OnClose and the destructor can assign through it; it is null until a window is built.
TImportXML*& Aberta() {
    static TImportXML* f = nullptr;
    return f;
}

void Erro(const std::string& texto, const std::string& titulo) {
    ui::MessageBox(texto, titulo, ui::MB_OK | ui::MB_ICONERROR);
}

// Thousands separators and two decimals, so 1234.5 shows as 1234.50 with its thousands marked. The
// value passes through a double, so use the result for display, not for arithmetic.
std::string Moeda(Currency c) { return platform::sys::FormatFloat(",0.00", c.ToDouble()); }

// Builds a grid on the given tab, wired to the dataset through its own data source. Both controls
// belong to dono, but the dataset does not, so whoever owns the dataset must detach the grid
// before the dataset goes.
ui::DBGrid* Grade(ui::Component* dono, ui::TabSheet* aba, db::DataSet& ds, const char* nome) {
    auto* fonte = new ui::DataSource(dono);
    fonte->SetDataSet(&ds);
    auto* g = new ui::DBGrid(dono);
    g->SetName(nome);
    g->SetParent(aba);
    g->SetBounds(4, 4, 880, 330);
    g->SetDataSource(fonte);
    return g;
}

}  // namespace

// Null when no window is open, and also once the window has been closed, even if the object itself
// has not been destroyed yet.
TImportXML* ImportXMLAberta() { return Aberta(); }

// servico_ is built from ctx_ because ctx has already been moved from by then. Members are
// initialised in the order the class declares them, so ctx_ must stay declared before servico_.
TImportXML::TImportXML(ui::Component* owner, db::Database& db, ContextoImportacao ctx)
    : TForm(owner), db_(db), ctx_(std::move(ctx)), servico_(db, ctx_.codEmp, ctx_.variante) {
    // A second window takes the pointer over from the first, which is why the destructor compares
    // before clearing it.
    Aberta() = this;
    SetName("ImportXML");
    SetCaption("ImportXML");
    SetClientSize(900, 520);
    SetKeyPreview(true);
    auto rotulo = [this](const char* t, int x, int y) {
        auto* l = new ui::Label(this);
        l->SetParent(this);
        l->SetCaption(t);
        l->SetBounds(x, y, 150, 16);
    };
    rotulo("Arquivo", 8, 8);
    Arquivo1 = new common::TEdit(this);
    Arquivo1->SetName("Arquivo1");
    Arquivo1->SetParent(this);
    Arquivo1->SetReadOnly(true);
    Arquivo1->SetBounds(8, 26, 560, 22);
    rotulo("Tipo de Entrada", 576, 8);
    EdtCodTipo = new common::TEdit(this);
    EdtCodTipo->SetName("EdtCodTipo");
    EdtCodTipo->SetParent(this);
    EdtCodTipo->SetBounds(576, 26, 50, 22);
    BtnConsTipo = Botao(this, this, "BtnConsTipo", "...", 628, 24, 28, 28);
    BtnAddTipo = Botao(this, this, "BtnAddTipo", "+", 658, 24, 28, 28);
    EdtNomeTipo = new common::TEdit(this);
    EdtNomeTipo->SetName("EdtNomeTipo");
    EdtNomeTipo->SetParent(this);
    EdtNomeTipo->SetReadOnly(true);
    EdtNomeTipo->SetBounds(690, 26, 200, 22);
    sSpeedButton3 = Botao(this, this, "sSpeedButton3", "Visualizar", 8, 56, 110, 28);
    sSpeedButton1 = Botao(this, this, "sSpeedButton1", "Processar", 124, 56, 110, 28);
    sSpeedButton2 = Botao(this, this, "sSpeedButton2", "Executar Ações", 240, 56, 130, 28);
    SalvaNota = Botao(this, this, "SalvaNota", "Salvar a Nota", 376, 56, 130, 28);
    // Stays disabled until Processar ends without a problem row.
    SalvaNota->SetEnabled(false);
    LAssinatura = new ui::Label(this);
    LAssinatura->SetName("LAssinatura");
    LAssinatura->SetParent(this);
    LAssinatura->SetWordWrap(true);
    LAssinatura->SetBounds(512, 52, 384, 36);
    // Done before any file can be loaded, since loading already judges the signer against these
    // roots.
    servico_.DefineConfianca(ctx_.confianca);

    Paginas = Poe<ui::PageControl>(this, this, "Paginas", 4, 90, 892, 424);
    // Fills the tab pointers through the addresses given, so it has to run before the labels and
    // grids below use those tabs as parents.
    Abas(Paginas, {{&TabNota, "Dados da nota "}, {&TabFornecedor, "Fornecedor"}, {&TabTransp, "Transportadora"},
                   {&TabDuplicatas, "Duplicatas"}, {&TabItens, "Itens"}, {&TabProcessa, "Processa "}});
    auto texto = [this](ui::TabSheet* a) {
        auto* l = new ui::Label(this);
        l->SetParent(a);
        l->SetBounds(8, 8, 870, 360);
        return l;
    };
    LNota = texto(TabNota);
    LFornecedor = texto(TabFornecedor);
    LTransp = texto(TabTransp);
    LTipoPagamento = new ui::Label(this);
    LTipoPagamento->SetParent(TabNota);
    LTipoPagamento->SetBounds(400, 8, 200, 16);

    // The three datasets live in memory and take their structure from these definitions, so every
    // field must be added before CreateDataSet. A field written by MostraDados, MostraItens or
    // Processar needs its definition here.
    dups_.AddFieldDef("COD", db::DataType::Integer);
    dups_.AddFieldDef("DOC", db::DataType::String, 60);
    dups_.AddFieldDef("Venc", db::DataType::Date);
    dups_.AddFieldDef("Valor", db::DataType::Currency);
    dups_.CreateDataSet();
    // COD_PRO is the supplier's code and therefore text; COD_LOCAL is our own product code, an
    // integer left null while the line has no product.
    items_.AddFieldDef("SEQ", db::DataType::Integer);
    items_.AddFieldDef("COD_PRO", db::DataType::String, 30);
    items_.AddFieldDef("EAN", db::DataType::String, 14);
    items_.AddFieldDef("PRODUTO", db::DataType::String, 80);
    items_.AddFieldDef("MEDIDA", db::DataType::String, 10);
    items_.AddFieldDef("QUANT", db::DataType::Currency);
    items_.AddFieldDef("VALOR_UNID", db::DataType::Currency);
    items_.AddFieldDef("VALOR_TOTAL", db::DataType::Currency);
    items_.AddFieldDef("CFOP", db::DataType::String, 10);
    items_.AddFieldDef("CST", db::DataType::String, 4);
    items_.AddFieldDef("QUANT_ENT", db::DataType::Currency);
    items_.AddFieldDef("COD_LOCAL", db::DataType::Integer);
    items_.CreateDataSet();
    process_.AddFieldDef("COD", db::DataType::Integer);
    process_.AddFieldDef("TABELA", db::DataType::String, 50);
    process_.AddFieldDef("PROBLEMA", db::DataType::String, 100);
    process_.AddFieldDef("ACAO", db::DataType::String, 20);
    process_.AddFieldDef("COD_SEQ", db::DataType::Integer);
    process_.CreateDataSet();

    GridDup = Grade(this, TabDuplicatas, dups_, "GridDup");
    GridDup->AddColumn("DOC", "Documento", 200);
    GridDup->AddColumn("Venc", "Vencimento", 100);
    GridDup->AddColumn("Valor", "Valor", 100);
    GridItens = Grade(this, TabItens, items_, "GridItens");
    // Pairs of field name and heading. The first must match a field of items_; QUANT_ENT, the
    // conversion factor, is headed FATOR.
    const char* colunas[][2] = {{"SEQ", "SEQ"},          {"COD_PRO", "COD."},       {"EAN", "EAN"},
                                {"PRODUTO", "PRODUTO"},  {"MEDIDA", "UND."},        {"QUANT", "QUANT."},
                                {"VALOR_UNID", "UNIT."}, {"VALOR_TOTAL", "TOTAL"}, {"CFOP", "CFOP"},
                                {"CST", "CST"},          {"QUANT_ENT", "FATOR"},    {"COD_LOCAL", "COD.LOCAL"}};
    // The field name is wrapped in a std::string so that the text is compared and not the
    // pointers.
    for (auto& c : colunas) GridItens->AddColumn(c[0], c[1], std::string(c[0]) == "PRODUTO" ? 220 : 64);
    AdvGlowButton4 = Botao(this, TabItens, "AdvGlowButton4", "Editar Fator de conversão", 4, 340, 200, 28);
    GridProcessa = Grade(this, TabProcessa, process_, "GridProcessa");
    GridProcessa->AddColumn("TABELA", "TABELA", 120);
    GridProcessa->AddColumn("PROBLEMA", "PROBLEMA", 360);
    GridProcessa->AddColumn("ACAO", "AÇÃO", 120);
    ComboAcao = new common::TComboBox(this);
    ComboAcao->SetName("ComboAcao");
    ComboAcao->SetParent(TabProcessa);
    ComboAcao->SetStyle(ui::ComboStyle::DropDownList);
    for (const char* a : {"CADASTRAR", "ASSOCIAR", "SEM ACAO"}) ComboAcao->Items().Add(a);
    ComboAcao->SetBounds(4, 340, 160, 22);
    // Writes the choice into the current problem row, where Executar Ações reads it later. The
    // action decides product rows only: CADASTRAR and ASSOCIAR each have a branch there, and SEM
    // ACAO matches neither, so the row is passed over and comes back on the next Processar.
    ComboAcao->OnChange = [this](ui::Component&) {
        if (process_.IsEmpty() || ComboAcao->ItemIndex() < 0) return;
        process_.Edit();
        process_.FieldByName("ACAO").SetAsString(ComboAcao->Items()[ComboAcao->ItemIndex()]);
        process_.Post();
    };

    common::DefinicaoCampoCodigo tipo;
    // Restricts the lookup to rows whose TIPO_ES column holds E, so a code of another kind counts
    // as not found.
    tipo.busca = common::MantendoCodigo(
        common::BuscaNaTabela(db_, "TIPO_ES", "COD_ES", "NOME_ES", {{"TIPO_ES", db::Value(std::string("E"))}}));
    tipo.mensagem = "Tipo não Cadastrado";
    // An empty type is a read that fails, as a refused one.
    tipo.mensagemVazio = tipo.mensagemErro = "Erro ao Buscar o Tipo de Outras Saídas";
    tipo.vazioSemMensagem = false;
    // The lookup is opened by the program; its receiver (Tag 9) fills the code.
    tipo.consulta = "FrmConsTipoES";
    // Must agree with the 9 handed to abreForm just below, by which the program finds the
    // receiver.
    tipo.tag = 9;
    tipo.abreConsulta = [this] {
        if (ctx_.abreForm) ctx_.abreForm("TFrmConsTipoES", 9);
    };
    tipo.abreCadastro = [this] {
        if (ctx_.abreForm) ctx_.abreForm("TFrmCadTipoES", 0);
    };
    // tipo is moved away here; from now on its callbacks are reached through
    // campoTipo_->Definicao(), as the next line does.
    campoTipo_ = std::make_unique<common::CampoCodigo>(*EdtCodTipo, *EdtNomeTipo, std::move(tipo), BtnConsTipo);
    BtnAddTipo->OnClick = [this](ui::Component&) { campoTipo_->Definicao().abreCadastro(); };
    LigaCliques(this, {{sSpeedButton1, &TImportXML::sSpeedButton1Click},
                       {sSpeedButton2, &TImportXML::sSpeedButton2Click},
                       {sSpeedButton3, &TImportXML::sSpeedButton3Click}, {SalvaNota, &TImportXML::SalvaNotaClick},
                       {AdvGlowButton4, &TImportXML::AdvGlowButton4Click}});
    // The NF-e program has no entry type to ask for; SalvaNotaClick passes a fixed 1 in its place.
    if (ProgramaNFe())
        for (ui::Control* c : std::initializer_list<ui::Control*>{EdtCodTipo, BtnConsTipo, BtnAddTipo, EdtNomeTipo})
            c->SetVisible(false);
    OnShow = [this](ui::Component&) { FormShow(); };
    // Clears the pointer on closing, without waiting for the object to be destroyed; the
    // destructor covers a window destroyed without being closed.
    OnClose = [](ui::Component&, ui::CloseAction&) { Aberta() = nullptr; };
    Criado();
}

// The datasets are members and are destroyed before the base form, while the grids belong to that
// form. Detaching them here keeps a grid from reaching a dataset that no longer exists.
TImportXML::~TImportXML() {
    if (Aberta() == this) Aberta() = nullptr;
    for (auto* g : {GridDup, GridItens, GridProcessa}) g->SetDataSource(nullptr);
}

// Each showing starts with saving locked, so Processar must run after the window appears. A note
// loaded before that stays loaded.
void TImportXML::FormShow() {
    PODE_IMPORTAR = false;
    SalvaNota->SetEnabled(false);
    Paginas->SetActivePage(TabNota);
}

// Loads explicitly, since the constructor hooks no change event to Arquivo1.
void TImportXML::SetArquivo(const std::string& caminho) {
    Arquivo1->SetText(caminho);
    Arquivo1Change();
}

// Reads the file, parses it, fills the window and then judges the signature, in that order: the
// signature check compares the signed note with dados_. An unreadable note gives a message and
// leaves the window open, while an exception closes it.
void TImportXML::Arquivo1Change() {
    try {
        // Binary mode keeps the bytes as they are in the file. The same text is kept in xml_ and
        // used for the signature check and the save.
        std::ifstream in(Arquivo1->Text(), std::ios::binary);
        std::stringstream ss;
        ss << in.rdbuf();
        // Emptied first so that note 0 and the count below refer to this file alone.
        nfe_.NotasFiscais.Clear();
        // The stream is false when the file could not be opened, and the parse is then skipped.
        const bool ok = in && nfe_.NotasFiscais.LoadFromString(ss.str());
        if (!ok || nfe_.NotasFiscais.Count() == 0) {
            ui::MessageBox("Não foi possível carregar dados da nota", "Atenção", ui::MB_OK | ui::MB_ICONINFORMATION);
            return;
        }
        xml_ = ss.str();
        // Only the first note is used, even if the file holds several.
        dados_ = CarregaDadosNota(nfe_.NotasFiscais[0].NFe, platform::sys::Date());
        MesmoEstado = servico_.MesmoEstado(dados_.fornecedor.uf);
        MostraDados();
        // A re-signed note reads apart from the issuer's own before anything is saved.
        assinatura_ = servico_.ConfereAssinatura(xml_, &dados_);
        // Works on a copy of the label's font and sets it back. Green and plain means signed by
        // the issuer; the other two origins, untrusted and invalid, both show in bold red.
        ui::Font fonte = LAssinatura->Font();
        fonte.bold = assinatura_.origem != OrigemAssinatura::Emitente;
        fonte.color = assinatura_.origem == OrigemAssinatura::Emitente ? ui::RGB(0, 110, 0) : ui::RGB(190, 0, 0);
        LAssinatura->SetFont(fonte);
        LAssinatura->SetCaption(assinatura_.texto);
        // Processar hands the current row to the rate and CFOP check, so after loading a
        // three-line note that is the third line until the user moves.
        if (ProgramaNFe() && !items_.IsEmpty()) items_.Last();  // the NF-e program checks the line in view
    } catch (const std::exception& e) {
        Erro(std::string("Erro ao abrir o XML!\n") + e.what(), "Erro");
        Close();
    }
}

// Fills the labels and the instalments from dados_, then leaves the items to MostraItens, which is
// separate because the lines also change after loading.
void TImportXML::MostraDados() {
    const NotaXml& n = dados_.nota;
    LNota->SetCaption("Nota: " + n.numero + "  Série: " + n.serie + "  Modelo: " + n.modelo +
                      "\nEmissão: " + platform::sys::DateToStr(n.emissao) + "  Entrada: " +
                      platform::sys::DateToStr(n.entrada) + "\nChave: " + n.chave + "\nProdutos: " +
                      Moeda(n.produtos) + "  Desconto: " + Moeda(n.desconto) + "  Frete: " + Moeda(n.frete) +
                      "  Outras: " + Moeda(n.acrescimo) + "\nBase ICMS: " + Moeda(n.baseIcms) + "  ICMS: " +
                      Moeda(n.icms) + "  Base S.Trib.: " + Moeda(n.baseSub) + "  ICMS S.Trib.: " + Moeda(n.icmsSub) +
                      "  IPI: " + Moeda(n.ipi) + "\nTotal da Nota: " + Moeda(n.total));
    // Only V reads as a cash purchase; any other value shows as on term.
    LTipoPagamento->SetCaption(n.tipoEnt == "V" ? "Á Vista" : "Á Prazo");
    const FornecedorXml& f = dados_.fornecedor;
    LFornecedor->SetCaption(f.razao + "\n" + f.cnpj + "  IE " + f.insc + "\n" + f.endereco + ", " + f.numero + " - " +
                            f.bairro + "\n" + f.cidade + " - " + f.uf + "  CEP " + f.cep + "\n" + f.tel);
    const TransportadorXml& t = dados_.transportador;
    LTransp->SetCaption(t.nome + "\n" + t.cnpj + "  IE " + t.insc + "\n" + t.endereco + "\n" + t.cidade + " - " +
                        t.uf + "\nPlaca " + t.placa + " " + t.ufPlaca);
    dups_.EmptyDataSet();
    int cod = 0;
    for (const auto& d : dados_.duplicatas) {
        dups_.Append();
        dups_.FieldByName("COD").SetAsInteger(++cod);
        dups_.FieldByName("DOC").SetAsString(d.doc);
        dups_.FieldByName("Venc").SetAsDateTime(d.vencimento);
        dups_.FieldByName("Valor").SetAsCurrency(d.valor);
        dups_.Post();
    }
    dups_.First();
    MostraItens();
}

// Rebuilds the items grid from dados_.linhas and keeps the user on the same row. That position
// matters in the NF-e program, where the current row picks the line whose taxes are checked.
void TImportXML::MostraItens() {
    // Read before the dataset is emptied, as the position is lost afterwards. Row numbers start at
    // 1.
    const std::size_t pos = items_.IsEmpty() ? 1 : items_.RecNo();
    items_.EmptyDataSet();
    for (const auto& l : dados_.linhas) {
        items_.Append();
        items_.FieldByName("SEQ").SetAsInteger(l.seq);
        items_.FieldByName("COD_PRO").SetAsString(l.codigo);
        items_.FieldByName("EAN").SetAsString(l.ean);
        items_.FieldByName("PRODUTO").SetAsString(l.produto);
        items_.FieldByName("MEDIDA").SetAsString(l.medida);
        items_.FieldByName("QUANT").SetAsCurrency(l.quant);
        items_.FieldByName("VALOR_UNID").SetAsCurrency(l.unit);
        items_.FieldByName("VALOR_TOTAL").SetAsCurrency(l.total);
        items_.FieldByName("CFOP").SetAsString(l.cfop);
        items_.FieldByName("CST").SetAsString(l.cst);
        items_.FieldByName("QUANT_ENT").SetAsCurrency(l.fator);
        // An unmatched line keeps COD_LOCAL null instead of 0.
        if (l.codLocal > 0) items_.FieldByName("COD_LOCAL").SetAsInteger(l.codLocal);
        items_.Post();
    }
    // Clamped to the new row count: from row 5, a note with 3 lines lands on row 3. A note without
    // lines has no row to go to.
    if (!items_.IsEmpty()) items_.SetRecNo(std::min<std::size_t>(pos, items_.RecordCount()));
}

// Returns a pointer into dados_.linhas, so changes through it reach the save, and it is valid
// until another note is loaded. When the number is not found the user has already been told and
// callers just test for null.
LinhaXml* TImportXML::Linha(int seq) {
    for (auto& l : dados_.linhas)
        if (l.seq == seq) return &l;
    Erro("Sequencia de produto não localizada", "Erro");
    return nullptr;
}

// Runs the whole match from the start: supplier, fiscal codes and problem rows are cleared first,
// so nothing from an earlier run or another note carries over. It is also the last step of
// Executar Ações.
void TImportXML::sSpeedButton1Click() {
    COD_FOR = 0;
    TabProcessa->SetTabVisible(true);
    Paginas->SetActivePage(TabProcessa);
    process_.EmptyDataSet();
    Fiscais = {};
    // Stays null in the back office, and in the NF-e program when there is no current row.
    const LinhaXml* emVista = nullptr;
    if (ProgramaNFe() && !items_.IsEmpty())
        for (const auto& l : dados_.linhas)
            if (l.seq == items_.FieldByName("SEQ").AsInteger()) emVista = &l;
    std::vector<ProblemaImportacao> problemas;
    try {
        problemas = servico_.Processa(dados_, COD_FOR, emVista, &Fiscais);
    } catch (const std::invalid_argument& e) {  // a supplier CFOP that gives no entry CFOP
        Erro(e.what(), "Erro");
        // Saving is locked explicitly because process_ was emptied above, and an empty process_
        // would otherwise mean that nothing is wrong.
        PODE_IMPORTAR = false;
        SalvaNota->SetEnabled(false);
        return;
    }
    int cod = 0;
    for (const auto& p : problemas) {
        process_.Append();
        process_.FieldByName("COD").SetAsInteger(++cod);
        process_.FieldByName("TABELA").SetAsString(p.tabela);
        process_.FieldByName("PROBLEMA").SetAsString(p.problema);
        process_.FieldByName("ACAO").SetAsString(p.acao);
        process_.FieldByName("COD_SEQ").SetAsInteger(p.seq);
        process_.Post();
    }
    process_.First();
    // Shows the products the match has just put into the lines.
    MostraItens();
    // A single remaining row blocks the save, whatever action is chosen for it.
    PODE_IMPORTAR = process_.IsEmpty();
    SalvaNota->SetEnabled(PODE_IMPORTAR);
}

// Copies the rows out, so that carrying out the actions does not depend on the dataset's cursor.
// The problem text is left empty because the actions do not use it, and the trimmed names compare
// cleanly with the constants.
std::vector<ProblemaImportacao> TImportXML::Problemas() {
    std::vector<ProblemaImportacao> v;
    for (process_.First(); !process_.Eof(); process_.Next())
        v.push_back({Trim(process_.FieldByName("TABELA").AsString()), "", Trim(process_.FieldByName("ACAO").AsString()),
                     process_.FieldByName("COD_SEQ").AsInteger()});
    return v;
}

// Registers the ICMS group or the entry CFOP for the line in view. False means the user gave no
// CFOP description, which stops the remaining actions; a registration that fails shows its message
// and still returns true, and its row returns with the next Processar.
bool TImportXML::AcaoFiscal(const std::string& tabela) {
    const LinhaXml* l = nullptr;
    for (const auto& x : dados_.linhas)
        if (!items_.IsEmpty() && x.seq == items_.FieldByName("SEQ").AsInteger()) l = &x;
    // Without a current line there is nothing to register, and the other actions go on.
    if (!l) return true;
    // A code other than 0 is already registered, so a repeated row does nothing.
    if (tabela == "ICMS" && Fiscais.codIcms == 0) {
        try {
            Fiscais.codIcms = servico_.CadastraIcms(*l);
        } catch (const std::exception& e) {
            Erro(std::string("Erro ao Cadastrar ICMS!\n") + e.what(), "Erro");
        }
    } else if (tabela == "CFOP" && Fiscais.codCfop == 0 && Fiscais.codCfo > 0) {
        // The suggestion the dialog opens with; the callback replaces it with the text typed.
        std::string descricao = "EX: COMPRAS PARA REVENDA";
        const bool ok = ctx_.pedeTexto &&
                        ctx_.pedeTexto("Cadastro de CFOP", "Digite a descrição do CFOP " + std::to_string(Fiscais.codCfo),
                                       descricao);
        if (!ok || Trim(descricao).empty()) {
            Erro("CFOP não cadstrado é obrigatório seu cadastro!", "Erro");
            return false;
        }
        try {
            servico_.CadastraCfop(Fiscais.codCfo, Trim(descricao), *l, dados_.nota.baseIcms);
            // The CFOP number is its own key: with codCfo 1102 and codCfop 0, success makes both
            // 1102, and a second CFOP row in the same run is skipped. Processar then clears both
            // and looks the code up again.
            Fiscais.codCfop = Fiscais.codCfo;
        } catch (const std::exception& e) {
            Erro(std::string("Erro ao Cadastrar CFOP!\n") + e.what(), "Erro");
        }
    }
    return true;
}

// Carries out the rows in order. Each registration stands by itself, so one that fails shows a
// message and the loop goes on; nothing here unlocks the save, which depends on the Processar at
// the end.
void TImportXML::sSpeedButton2Click() {
    if (process_.IsEmpty()) return;
    for (const auto& p : Problemas()) {
        if (ProgramaNFe() && (p.tabela == "ICMS" || p.tabela == "CFOP")) {
            // Leaves the loop, not the method: Processar still runs and shows what was registered
            // before the stop.
            if (!AcaoFiscal(p.tabela)) break;
        } else if (p.tabela == "FORNECEDOR" && COD_FOR == 0) {
            try {
                // The new code is used by the product rows that follow, and being no longer 0 it
                // keeps a second supplier row from registering again.
                COD_FOR = servico_.CadastraFornecedor(dados_.fornecedor);
            } catch (const std::exception& e) {
                Erro(std::string("Erro ao Cadastrar fornecedor!\n") + e.what(), "Erro");
            }
        } else if (p.tabela == "PRODUTO" && p.acao == "CADASTRAR") {
            if (LinhaXml* l = Linha(p.seq)) {
                try {
                    servico_.CadastraProduto(*l, COD_FOR);
                } catch (const std::exception& e) {
                    Erro(std::string("Erro ao Cadastrar Produto!\n") + e.what(), "Erro");
                }
            }
        } else if (p.tabela == "PRODUTO" && p.acao == "ASSOCIAR") {
            LinhaXml* l = Linha(p.seq);
            int cod = 0;
            // One to one unless the lookup sets another factor. The association is made only when
            // the lookup is confirmed with a product code above 0.
            Currency fator(1);
            if (l && ctx_.consultaProduto && ctx_.consultaProduto("ASSOCIAÇÃO : " + l->produto, cod, fator) && cod > 0)
                servico_.Associa(*l, COD_FOR, cod, fator);
        }
    }
    sSpeedButton1Click();
}

// Shows the note through the caller's hook when one is set; otherwise prints the DANFE of the
// loaded note.
void TImportXML::sSpeedButton3Click() {
    if (aoVisualizar) {
        aoVisualizar();
        return;
    }
    if (nfe_.NotasFiscais.Count() == 0) return;
    fiscal::nfe::danfe::TOrviNFeDANFEFR danfe;
    // Wraps nfe_ for the report. Both objects are local, so the link has to stay alive until
    // ImprimirDANFE returns.
    fiscal::nfe::danfe::TOrviNFeDANFEComponente link(nfe_);
    danfe.setOrviNFe(&link);
    danfe.FastFile() = "DANFE.rpt";
    danfe.ImprimirDANFE(&nfe_.NotasFiscais[0].NFe);
}

// Checks what the variant requires and passes the entry type to Grava. In the back office a
// missing type is reported before PODE_IMPORTAR is tested, and one line without entry taxation
// stops the save.
void TImportXML::SalvaNotaClick() {
    if (ProgramaNFe()) {  // no entry type and no entry-taxation check there
        if (!PODE_IMPORTAR) return;
        Grava(1);
        return;
    }
    if (Trim(EdtCodTipo->Text()).empty()) {
        ui::MessageBox("É necessário informar o Tipo de Entrada!", "Atenção", ui::MB_OK | ui::MB_ICONWARNING);
        Foca(EdtCodTipo);
        return;
    }
    if (!PODE_IMPORTAR) return;
    for (const auto& l : dados_.linhas) {
        // A line without a local product has no taxation to look up.
        if (l.codLocal <= 0) continue;
        // The caller's check, when given, replaces the service's; it also receives the product
        // name.
        const bool ok = ctx_.verificaTributacao ? ctx_.verificaTributacao(l.codLocal, l.produto)
                                                : servico_.TemTributacaoEntrada(l.codLocal);
        if (!ok) {
            ui::MessageBox("Precisa Verificar todas tributações de entrada", "Importação de XML",
                           ui::MB_OK | ui::MB_ICONINFORMATION);
            return;
        }
    }
    Grava(platform::sys::StrToInt(Trim(EdtCodTipo->Text())));
}

// Saves and reports. A failure leaves the window open for another attempt unless the error asks to
// close it; success closes it. The text goes along with dados_ because the service verifies that
// the note shown is the one signed.
void TImportXML::Grava(int codES) {
    try {
        servico_.Salva(dados_, xml_, COD_FOR, codES, &Fiscais);
    } catch (const ErroImportacao& e) {
        // Only the kind ERRO gets the error icon; the rest show as information.
        ui::MessageBox(e.what(), e.titulo, ui::MB_OK | (e.tipo == "ERRO" ? ui::MB_ICONERROR : ui::MB_ICONINFORMATION));
        ui::MessageBox(kNotaNaoSalva, "Atenção", ui::MB_OK | ui::MB_ICONINFORMATION);
        if (e.fecha) Close();
        return;
    } catch (const std::exception& e) {
        Erro(std::string("Erro ao Cadastrar Nota!\n") + e.what(), "Erro");
        ui::MessageBox(kNotaNaoSalva, "Atenção", ui::MB_OK | ui::MB_ICONINFORMATION);
        return;
    }
    // The note is already saved at this point; the warning comes first and the success message
    // follows.
    if (!servico_.AvisoAssinatura().empty())
        ui::MessageBox(servico_.AvisoAssinatura(), "Atenção", ui::MB_OK | ui::MB_ICONWARNING);
    ui::MessageBox("Nota importada com sucesso!", "Atenção", ui::MB_OK | ui::MB_ICONINFORMATION);
    Close();
}

// Lets the user edit the line's product in the caller's form, then reads the factor back from the
// database, since the callback is given only the code and returns no factor here.
void TImportXML::AdvGlowButton4Click() {
    if (items_.IsEmpty()) return;
    LinhaXml* l = Linha(items_.FieldByName("SEQ").AsInteger());
    // The factor belongs to a registered product, so an unmatched line has nothing to edit.
    if (!l || l->codLocal <= 0) return;
    try {
        if (ctx_.editaProduto) ctx_.editaProduto(l->codLocal);
        db::Query q(db_);
        q.SetSQL("SELECT QUANT_UNIDADE_ENTRADA FROM PRODUTO WHERE COD_PRO = :COD");
        q.ParamByName("COD").SetAsInteger(l->codLocal);
        q.Open();
        // A missing product or a null column leaves the line's present factor as it was.
        if (!q.Eof() && !q.Fields(0).IsNull()) l->fator = q.Fields(0).AsCurrency();
        q.Close();
        // Ends the transaction the read ran in; the handler rolls it back instead when anything
        // above throws.
        db_.DefaultTransaction().Commit();
    } catch (const std::exception& e) {
        db_.DefaultTransaction().Rollback();
        ui::ShowMessage(std::string("Erro ao abrir produto\n") + e.what());
    }
    // Runs after a failure as well, and keeps the current row.
    MostraItens();
}

// Looks up the typed code under the rules set in the constructor: entry types only, with the
// messages given there.
void TImportXML::EdtCodTipoExit() { campoTipo_->Verifica(); }

}  // namespace backoffice::purchases
