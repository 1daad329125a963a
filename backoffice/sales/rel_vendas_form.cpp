/*
 * Runs the sales report window: it fills the filters, turns them into options, runs the statements
 * built from them and hands the results to the report templates. FiltrosRelVendas creates and
 * loads the customer box and the combos, and must do so before the form reads any option. Opcoes
 * feeds the simple, detailed and per-module reports through Relatorio, while the picking lists and
 * the text export take only the dates and the company from the window. TfrmSelVendasRel edits a
 * list of sales that the main form owns. Each action first asks Pode for the right.
 */
#include "backoffice/sales/rel_vendas_form.h"

#include "backoffice/sales/controles.h"
#include "backoffice/sales/modelo_relatorio.h"
#include "backoffice/sales/nomes.h"

#include <common/control_builder.h>
#include <common/dialog.h>
#include <common/register_forms.h>
#include <platform/report/engine.h>
#include <platform/report/template.h>
#include <platform/sys/datetime.h>
#include <platform/sys/format.h>
#include <platform/ui/messages.h>
#include <platform/util/text.h>

namespace backoffice::sales {

// Fills the combo and codigos in step, so that entry n of one belongs to entry n of the other.
// Entry 0 is "all" with code 0, which the SQL builders read as no filter.
void ComboCodigosRelVendas::Carrega(const std::vector<ItemComboRelVendas>& itens) {
    combo->Items().Clear();
    codigos.clear();
    combo->Items().Add("00 - TODOS");
    codigos.push_back(0);
    for (const auto& i : itens) {
        combo->Items().Add(i.texto);
        codigos.push_back(i.codigo);
    }
    combo->SetItemIndex(0);
}

// Maps the selected entry to its code: with codes 0, 3 and 7, index 2 gives 7. No selection (-1)
// or a combo not yet loaded gives 0, the same as "all".
int ComboCodigosRelVendas::Codigo() const {
    const int i = combo->ItemIndex();
    return i < 0 || i >= static_cast<int>(codigos.size()) ? 0 : codigos[static_cast<std::size_t>(i)];
}

std::string ComboCodigosRelVendas::TextoOuTodos() const { return combo->ItemIndex() <= 0 ? "Todos" : combo->Text(); }

// Creates the controls on the form and wires the customer box. It must run before Variaveis and
// Opcoes, which use campoCli without testing it.
void FiltrosRelVendas::Cria(reports::TFrmSelecaoRelatorio& f, db::Database& db, int tag,
                            std::function<ui::Form*()> consultaCliente) {
    auto* grpCli = ComTexto<ui::GroupBox>(&f, &f, "GrpCliente", "Cliente", 276, 8, 336, 56);
    codCli = common::Cria<common::TAlignedit>(&f, grpCli, "EdtCodCli", 8, 22, 60);
    consCli = ComTexto<ui::Button>(&f, grpCli, "BtnConsCli", "...", 70, 21, 28, 24);
    nomeCli = common::Cria<common::TEdit>(&f, grpCli, "EdtNomeCli", 102, 22, 226);
    nomeCli->SetReadOnly(true);
    auto combo = [&f](const char* nome, const char* rotulo, int x, int y, ComboCodigosRelVendas& c) {
        CriaRotulo(&f, &f, rotulo, x, y);
        c.combo = common::Cria<common::TComboBox>(&f, &f, nome, x, y + 16, 190);
        // The user can pick but not type, so the text always belongs to an entry and its code can
        // be found by index.
        c.combo->SetStyle(ui::ComboStyle::DropDownList);
    };
    combo("ComboTipoVenda", "Tipo de Venda", 8, 116, tpv);
    combo("ComboCaixa", "Caixa", 206, 116, caixa);
    combo("Operador", "Operador", 404, 116, operador);
    combo("cbVendedor", "Vendedor", 8, 160, vendedor);

    common::DefinicaoCampoCodigo d;
    auto busca = common::MantendoCodigo(common::BuscaNaTabela(db, "cliente", "cod_cli", "nome_cli"));
    // "0" is no customer: code and name cleared, nothing asked.
    d.busca = [busca](const std::string& codigo) -> std::optional<common::CodigoAchado> {
        if (platform::util::Trim(codigo) == "0") return common::CodigoAchado{};
        return busca(codigo);
    };
    // The handlers hold this copy of the pointer, not the filter object itself.
    auto* cod = codCli;
    // An empty code is what the "0" case above returns; the typed zero is then removed from the
    // box.
    d.aoAchar = [cod](const common::CodigoAchado& a) {
        if (a.codigo.empty()) cod->SetText("");
    };
    d.mensagem = "Cliente não Cadastrado";
    d.consulta = "FrmConsCli";
    d.tag = tag;
    d.criaConsulta = std::move(consultaCliente);
    d.focoAposConsulta = f.BtnVis;
    // Leaving the box does not check the code while the form closes or when the exit button has
    // taken the focus, so a half-typed code does not stand in the way of quitting. The lambda
    // refers to the form, which must outlive campoCli.
    d.semVerificar = [&f] { return f.Fechando() || f.BtnSair->Focused(); };
    // Both edits must already exist, as they are passed by reference. d is moved from here and
    // cannot be used afterwards.
    campoCli = std::make_unique<common::CampoCodigo>(*codCli, *nomeCli, std::move(d), consCli);
    codCli->OnEnter = [cod](ui::Component&) { cod->SelectAll(); };
}

// Reads the four lists in one transaction. Errors are left to the caller; FormShow reports them.
void FiltrosRelVendas::Carrega(db::Database& db, int codEmp) {
    db::Transaction tr(db);
    tr.StartTransaction();
    tpv.Carrega(ItensComboRelVendas(tr, ComboRelVendas::TipoVenda, codEmp));
    caixa.Carrega(ItensComboRelVendas(tr, ComboRelVendas::Caixa, codEmp));
    operador.Carrega(ItensComboRelVendas(tr, ComboRelVendas::Operador, codEmp));
    vendedor.Carrega(ItensComboRelVendas(tr, ComboRelVendas::Vendedor, codEmp));
    tr.Commit();
}

void FiltrosRelVendas::Variaveis(rp::Report& r, const std::string& empresa, platform::sys::TDateTime inicio,
                                 platform::sys::TDateTime fim) const {
    const int cod = campoCli->Inteiro();
    r.setVariable("EMPRESA", empresa);
    r.setVariable("DATAINI", platform::sys::FormatDateTime("dd/mm/yyyy", inicio));
    r.setVariable("DATAFIM", platform::sys::FormatDateTime("dd/mm/yyyy", fim));
    r.setVariable("CAIXA", caixa.TextoOuTodos());
    r.setVariable("OPERADOR", operador.TextoOuTodos());
    r.setVariable("TIPO_VENDA", tpv.TextoOuTodos());
    r.setVariable("VENDEDOR", vendedor.TextoOuTodos());
    r.setVariable("CLIENTE", cod ? std::to_string(cod) + " - " + nomeCli->Text() : "Todos");
}

// Copies the pointers of existing controls and creates nothing, so it has to follow
// FiltrosRelVendas::Cria.
void ControlesRelVendas::Mostra(const FiltrosRelVendas& f) {
    EdtCodCli = f.codCli;
    EdtNomeCli = f.nomeCli;
    BtnConsCli = f.consCli;
    ComboTipoVenda = f.tpv.combo;
    ComboCaixa = f.caixa.combo;
    Operador = f.operador.combo;
    cbVendedor = f.vendedor.combo;
}

// Edits the caller's data set directly. There is no copy to discard: sales added or removed stay
// that way even if the window is closed without "Gerar Relatorio".
TfrmSelVendasRel::TfrmSelVendasRel(ui::Component* owner, db::MemDataSet& lista,
                                   std::function<std::optional<int>()> escolhe)
    : common::TForm(owner), lista_(lista), escolhe_(std::move(escolhe)) {
    SetName("frmSelVendasRel");
    SetCaption("Relatório de Vendas");
    SetClientSize(360, 330);
    ds_ = FonteDe(this, lista_);
    DBGrid1 = GradeDe(this, this, "DBGrid1", 8, 8, 344, 270, ds_);
    DBGrid1->AddColumn("cod_venda", "Venda", 120);
    BtnLocalizar = ComTexto<ui::Button>(this, this, "BtnLocalizar", "Localizar Venda", 8, 290, 110, 28);
    BtnExcluir = ComTexto<ui::Button>(this, this, "BtnExcluir", "Excluir Venda", 125, 290, 110, 28);
    BtnGerar = ComTexto<ui::Button>(this, this, "BtnGerar", "Gerar Relatorio", 242, 290, 110, 28);
    BtnLocalizar->OnClick = [this](ui::Component&) {
        // Without a picker the button does nothing, and a cancelled pick adds no row. The same
        // sale may be added twice; the picking list's IN condition counts it once.
        if (!escolhe_) return;
        const auto v = escolhe_();
        if (!v) return;
        Venda = *v;
        lista_.Append();
        lista_.FieldByName("cod_venda").SetAsInteger(Venda);
        lista_.Post();
    };
    BtnExcluir->OnClick = [this](ui::Component&) {
        if (lista_.Active() && !lista_.IsEmpty()) lista_.Delete();
    };
    // This is the only button that returns mrOk, and Romaneio goes on with nothing else.
    BtnGerar->OnClick = [this](ui::Component&) { SetModalResult(ui::mrOk); };
}

// The grid and its source are released while both still exist; the data set belongs to the caller
// and keeps its rows.
TfrmSelVendasRel::~TfrmSelVendasRel() {
    Solta(DBGrid1, ds_);
}

// ctx is moved into the base first, so the queries must take the transaction from Contexto() and
// not from ctx. They all share that one transaction.
TFrmRelVendas::TFrmRelVendas(ui::Component* owner, db::Database& db, reports::ContextoRelatorio ctx,
                             ContextoRelVendas contexto)
    : TFrmSelecaoRelatorio(owner, std::move(ctx), reports::TeclaEsc::PorSair, reports::TeclaEnter::Proximo),
      db_(db), contexto_(std::move(contexto)), vendas_(db, Contexto().transacao), formas_(db, Contexto().transacao),
      itens_(db, Contexto().transacao), formasVendas_(db, Contexto().transacao), romaneio_(db, Contexto().transacao) {
    SetName("FrmRelVendas");
    SetClientSize(620, 400);
    // The list is in memory and lives as long as the form, so the chosen sales are still there
    // when the picking list is opened again.
    lista_.AddFieldDef("cod_venda", db::DataType::Integer);
    lista_.CreateDataSet();

    filtros_.Cria(*this, db_, 14, contexto_.consultaCliente);
    Mostra(filtros_);

    auto* grpDoc = ComTexto<ui::GroupBox>(this, this, "GrpDocumento", "Documento", 206, 160, 406, 48);
    chkNFCE = ComTexto<ui::CheckBox>(this, grpDoc, "chkNFCE", "NFCe", 8, 20, 90);
    chkNF = ComTexto<ui::CheckBox>(this, grpDoc, "chkNF", "Nota Fiscal", 110, 20, 120);
    chkEspelhoNFCE = ComTexto<ui::CheckBox>(this, grpDoc, "chkEspelhoNFCE", "Espelho da Nota", 240, 20, 150);

    GrpModulo = ComTexto<ui::GroupBox>(this, this, "GrpModulo", "Mesa ", 8, 212, 300, 56);
    chkModulo = ComTexto<ui::CheckBox>(this, GrpModulo, "chkModulo", "Imprimir Mesa", 8, 22, 130);
    cbModulo = Cria<common::TComboBox>(this, GrpModulo, "cbModulo", 146, 20, 140);
    cbModulo->SetStyle(ui::ComboStyle::DropDownList);
    modulo_.combo = cbModulo;
    // Unticking puts the combo back on its first entry, "all". The count is tested because the
    // combo is empty until FormShow has loaded it.
    chkModulo->OnClick = [this](ui::Component&) {
        cbModulo->SetEnabled(chkModulo->Checked());
        if (!chkModulo->Checked() && cbModulo->Items().Count()) cbModulo->SetItemIndex(0);
    };

    btnDetalhado = ComTexto<ui::Button>(this, this, "btnDetalhado", "Detalhado", 320, 226, 90, 28);
    Button1 = ComTexto<ui::Button>(this, this, "Button1", "Gerar TXT", 416, 226, 90, 28);
    Button2 = ComTexto<ui::Button>(this, this, "Button2", "Romaneio", 8, 280, 120, 28);
    Button3 = ComTexto<ui::Button>(this, this, "Button3", "Romaneio Região", 134, 280, 140, 28);
    Button4 = ComTexto<ui::Button>(this, this, "Button4", "Romaneio Vendas", 280, 280, 140, 28);
    btnDetalhado->OnClick = [this](ui::Component&) { Detalhado(); };
    Button1->OnClick = [this](ui::Component&) { GeraTxt(); };
    Button2->OnClick = [this](ui::Component&) { Romaneio(TipoRomaneio::Cidade); };
    Button3->OnClick = [this](ui::Component&) { Romaneio(TipoRomaneio::Regiao); };
    Button4->OnClick = [this](ui::Component&) { Romaneio(TipoRomaneio::Vendas); };

    // The handler already in place is copied before it is replaced and runs first. Calling OnShow
    // from inside the new handler would call itself without end.
    auto show = OnShow;
    OnShow = [this, show](ui::Component& c) {
        if (show) show(c);
        FormShow();
    };
    Termina("Relatório de Vendas", 330);
}

// The queries use the transaction of the base's context, so they are closed before the base part
// is destroyed.
TFrmRelVendas::~TFrmRelVendas() {
    for (db::Query* q : {&vendas_, &formas_, &itens_, &formasVendas_, &romaneio_}) q->Close();
    lista_.Close();
}

// Sets both dates to today and reloads the combos at each showing, which also puts the combos back
// to "all". A database error is shown but does not stop the window from opening; the captions then
// use whatever modulo_texto_ held before.
void TFrmRelVendas::FormShow() {
    EdtDataIni->SetDate(platform::sys::Date());
    EdtDataFin->SetDate(platform::sys::Date());
    try {
        filtros_.Carrega(db_, contexto_.codEmp);
        db::Transaction tr(db_);
        tr.StartTransaction();
        modulo_.Carrega(ItensComboRelVendas(tr, ComboRelVendas::Modulo, contexto_.codEmp));
        modulo_texto_ = ModuloRelVendas(RestTipoRelVendas(tr, contexto_.codEmp));
        tr.Commit();
    } catch (const std::exception& e) {
        ui::ShowMessage(e.what());
    }
    const std::string m = platform::util::Trim(modulo_texto_);
    chkModulo->SetCaption("Imprimir " + m);
    GrpModulo->SetCaption(m + " ");
    // Box and combo are both set here, so the starting state does not depend on whether SetChecked
    // fires OnClick.
    chkModulo->SetChecked(false);
    cbModulo->SetEnabled(false);
    if (EdtDataIni->CanFocus()) EdtDataIni->SetFocus();
}

// Takes a snapshot of the window. The SQL and the printed variables use the same snapshot, so the
// heading fits the rows.
OpcoesRelVendas TFrmRelVendas::Opcoes() const {
    OpcoesRelVendas o;
    o.inicio = EdtDataIni->Date();
    o.fim = EdtDataFin->Date();
    o.codCli = filtros_.campoCli->Inteiro();
    o.codTpv = filtros_.tpv.Codigo();
    o.caixa = filtros_.caixa.Codigo();
    o.codUsu = filtros_.operador.Codigo();
    o.vendedor = filtros_.vendedor.Codigo();
    // The selected number counts only while the box is ticked; otherwise 0 lists all accounts.
    o.conta = chkModulo->Checked() ? modulo_.Codigo() : 0;
    // Ticking all companies sends 0, and the statements then fall back on the companies of
    // usuarioEmpresas. With a company code set, that user is not used.
    o.codEmp = CheckEmp->Checked() ? 0 : contexto_.codEmp;
    o.usuarioEmpresas = contexto_.codUsu;
    o.nfce = chkNFCE->Checked();
    o.notaFiscal = chkNF->Checked();
    o.espelho = chkEspelhoNFCE->Checked();
    return o;
}

// Shows the refusal itself, so callers simply return on false.
bool TFrmRelVendas::Pode() {
    if (common::Acesso(kAcessoRelVendas, "C")) return true;
    common::MostraSemPermissao();
    return false;
}

void TFrmRelVendas::Executa(reports::SaidaRelatorio saida) { Relatorio(Modelo::Simples, saida); }

// Always opens as a preview. A ticked module box selects the module template even when its combo
// stands on "all".
void TFrmRelVendas::Detalhado() {
    Relatorio(chkModulo->Checked() ? Modelo::Modulo : Modelo::Detalhado, reports::SaidaRelatorio::Visualizar);
}

void TFrmRelVendas::Relatorio(Modelo m, reports::SaidaRelatorio saida) {
    if (!Pode()) return;
    // All three kinds ticked is none: the boxes end unticked.
    if (chkNFCE->Checked() && chkNF->Checked() && chkEspelhoNFCE->Checked()) {
        chkNFCE->SetChecked(false);
        chkNF->SetChecked(false);
        chkEspelhoNFCE->SetChecked(false);
    }
    std::vector<rp::Report> modelos;
    // All three templates are loaded whichever is wanted, and if one cannot be had nothing is
    // printed. The order of the names fixes the indexes used below: 0 detailed, 1 simple, 2
    // module.
    for (const char* nome : {"VendasDetalhadas.fr3", "VendasSimples.fr3", "VendasDetalhadasModulo.fr3"}) {
        auto modelo = ModeloRelatorio("", nome);
        if (!modelo) return;
        modelos.push_back(std::move(*modelo));
    }
    // The reference is taken only after the last push_back, since a growing vector would move its
    // elements and leave it dangling.
    rp::Report& r = modelos[m == Modelo::Detalhado ? 0 : m == Modelo::Simples ? 1 : 2];
    const OpcoesRelVendas o = Opcoes();
    const RelVendas sql = MontaRelVendas(o);
    // The lambda captures local variables by reference, so it must finish before this method
    // returns.
    RodaRelatorio(Contexto().transacao, [&] {
        sql.vendas.Aplica(vendas_);
        vendas_.Open();
        sql.formas.Aplica(formas_);
        formas_.Open();
        std::vector<std::pair<std::string, Currency>> totais;
        // The totals are needed as variables before the report is prepared, so the groups are read
        // through once here and then rewound for the template. The rows of the list get the same
        // treatment below.
        for (formas_.First(); !formas_.Eof(); formas_.Next())
            totais.emplace_back(formas_.FieldByName("FORMA").AsString(), formas_.FieldByName("VALOR").AsCurrency());
        formas_.First();
        std::vector<std::pair<std::string, Currency>> linhas;
        for (vendas_.First(); !vendas_.Eof(); vendas_.Next())
            linhas.emplace_back(vendas_.FieldByName("FORMA").AsString(), vendas_.FieldByName("TOTAL_VEN").AsCurrency());
        vendas_.First();
        // The simple layout neither runs nor binds the item and payment statements, which spares
        // it two large queries.
        const bool detalhe = m != Modelo::Simples;
        if (detalhe) {
            sql.itens.Aplica(itens_);
            itens_.Open();
            sql.formasVendas.Aplica(formasVendas_);
            formasVendas_.Open();
        }
        r.bindDataSet("VENDAS", vendas_);
        r.bindDataSet("FORMAS", formas_);
        if (detalhe) {
            r.bindDataSet("ITENS", itens_);
            r.bindDataSet("FORMASVENDAS", formasVendas_);
        }
        filtros_.Variaveis(r, Contexto().nomeEmpresa, o.inicio, o.fim);
        r.setVariable("DOCUMENTO", DocumentoRelVendas(o));
        r.setVariable("SUBTOTAL", ReaisRelVendas(SubtotalRelVendas(totais)));
        r.setVariable("TOTAIS", TotaisRelVendas(totais));
        r.setVariable("TOTAL", platform::sys::FormatFloat("#,##0.00", TotalListadoRelVendas(linhas).ToDouble()));
        // The word comes from REST_TIPO as read by FormShow, so it agrees with the captions on the
        // window.
        if (m == Modelo::Modulo) r.setVariable("MODULO", modulo_texto_);
        // Data sets and variables must all be in place before this call, and the queries stay open
        // until the pages have been presented.
        auto paginas = rp::prepare(r);
        reports::Apresenta(paginas, saida, "Relatório de Vendas");
    });
    for (db::Query* q : {&vendas_, &formas_, &itens_, &formasVendas_}) q->Close();
}

// Exports the signed-in company's sales for the two dates. Customer, combos, document ticks and
// the all-companies box have no effect here.
void TFrmRelVendas::GeraTxt() {
    if (!Pode()) return;
    try {
        const auto r = ExportaVendasTexto(db_, contexto_.codEmp, EdtDataIni->Date(), EdtDataFin->Date(),
                                          contexto_.pastaExportacao, platform::sys::Date());
        // With no sale the paths are empty, so this case must leave before the message that names
        // the files.
        if (!r.quantidade) {
            ui::ShowMessage("Sem vendas neste periodo!");
            return;
        }
        ui::ShowMessage("Arquivos gerados :\r" + r.vendas + "\r" + r.itens);
    } catch (const std::exception& e) {
        common::MensagemDialogo(e.what(), "", "INFO");
    }
}

// Prepares one of three picking lists. The choices come first and any return there leaves the
// database run unstarted; of the window's own filters only the period counts.
void TFrmRelVendas::Romaneio(TipoRomaneio tipo) {
    if (!Pode()) return;
    auto modelo = ModeloRelatorio("", "Romaneio.fr3");
    if (!modelo) return;
    rp::Report& r = *modelo;
    OpcoesRomaneio o;
    o.tipo = tipo;
    o.inicio = EdtDataIni->Date();
    o.fim = EdtDataFin->Date();
    o.codEmp = contexto_.codEmp;
    std::string dataIni = platform::sys::FormatDateTime("dd/mm/yyyy", o.inicio);
    std::string dataFim = platform::sys::FormatDateTime("dd/mm/yyyy", o.fim);
    switch (tipo) {
        case TipoRomaneio::Cidade:
            // "%" matches any city text and stays in force if the user answers no or cancels the
            // choice. It is set again each time, so an earlier city does not carry over.
            CIDADE = "%";
            if (ui::MessageBox("Deseja Selecionar a Cidade?", "Pergunta", ui::MB_YESNO | ui::MB_ICONQUESTION) ==
                    ui::IDYES &&
                contexto_.escolheMunicipio)
                if (auto c = contexto_.escolheMunicipio()) CIDADE = *c;
            o.cidade = CIDADE;
            // The chosen filter is printed as a tail on DATAFIM, after the end date, as in "Cidade
            // : Todas". o.fim keeps the real date for the SQL.
            dataFim += CIDADE == "%" ? "     Cidade : Todas" : "     Cidade : " + CIDADE;
            break;
        case TipoRomaneio::Regiao: {
            if (!contexto_.escolheRegiao) return;
            const auto reg = contexto_.escolheRegiao();
            // Unlike the city, a region has no "all" value, so a cancelled choice ends the run.
            if (!reg) return;
            Regiao = reg->first;
            RegiaoDescricao = reg->second;
            o.regiao = Regiao;
            dataFim += "     Região : " + RegiaoDescricao;
            break;
        }
        case TipoRomaneio::Vendas: {
            // The window exists only within this case and is gone before the report runs; its
            // result remains in lista_.
            TfrmSelVendasRel sel(this, lista_, contexto_.escolheVenda);
            if (sel.ShowModal() != ui::mrOk) return;
            for (lista_.First(); !lista_.Eof(); lista_.Next())
                o.vendas.push_back(lista_.FieldByName("cod_venda").AsInteger());
            // MontaRomaneio throws on an empty list, so the run stops quietly here instead.
            if (o.vendas.empty()) return;
            // Chosen sales ignore the period, so both date variables carry this caption in place
            // of dates that did not apply.
            dataIni = dataFim = "Romaneio Por vendas";
            break;
        }
    }
    // The statement is built inside the run, from options that no longer change. The output is
    // always a preview.
    RodaRelatorio(Contexto().transacao, [&] {
        MontaRomaneio(o).Aplica(romaneio_);
        romaneio_.Open();
        r.bindDataSet("ROMANEIO", romaneio_);
        r.setVariable("DATAINI", dataIni);
        r.setVariable("DATAFIM", dataFim);
        auto paginas = rp::prepare(r);
        reports::Apresenta(paginas, reports::SaidaRelatorio::Visualizar, "Romaneio");
    });
    romaneio_.Close();
}

}  // namespace backoffice::sales
