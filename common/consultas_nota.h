#pragma once
// The lookups the invoice windows of both programs open by class: carriers
// ("TFrmConsTransp"), document models ("TFrmConsModelo"), sale types
// ("TFrmConsTipoVenda"), suppliers ("TFrmConsFor") and customers
// ("TFrmConsCli"). One window each: the back office names them through its
// folders' headers.
#include "common/campo_codigo.h"
#include "common/lookup_form.h"
#include "common/table_register.h"
#include "common/table_register_forms.h"

#include <platform/db/memdataset.h>
#include <platform/db/query.h>
#include <platform/db/transaction.h>
#include <platform/sys/datetime.h>
#include <platform/ui/extctrls.h>
#include <platform/ui/stdctrls.h>
#include <platform/ui/dbctrls.h>

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace common::consultas {

DefinicaoConsulta ConsTransp();
DefinicaoConsulta ConsModelo();  // CODIFICACAO_DOCUMENTOS, kind kept in configlocal.ini
// Inner join: a sale type whose classification is gone is not listed.
DefinicaoConsulta ConsTipoVenda();
// The supplier lookup's own kinds: 0 "CÓDIGO", 1 "NOME", 2 "CNPJ/CPF",
// 3 "PALAVRA CHAVE". A code that is not a whole number lists nothing; a
// document is compared in its stored, masked form.
DefinicaoConsulta ConsFornecedor();
void PesquisaFornecedor(platform::db::Query& q, int modo, const std::string& texto);

TFrmConsTabela* CriaTFrmConsTransp(platform::ui::Component* owner, platform::db::Database& db);
TFrmConsTabela* CriaTFrmConsModelo(platform::ui::Component* owner, platform::db::Database& db);
TFrmConsTabela* CriaTFrmConsTipoVenda(platform::ui::Component* owner, platform::db::Database& db);

// The supplier lookup: kinds "CÓDIGO", "NOME", "CNPJ/CPF", "PALAVRA CHAVE";
// on the lookup base with its own layout.
class TFrmConsFor : public TFrmConsNovo {
public:
    TFrmConsFor(platform::ui::Component* owner, platform::db::Database& db);
    ~TFrmConsFor() override;
    platform::ui::Button*& BtnOk = BtnOK;
    void FormShow() override;
    void BtnOkClick();
    void BtnLocalizarClick();
    platform::db::Query& Dados() { return q_; }

private:
    platform::db::Query q_;
    platform::ui::DataSource* ds_;
};

// ---- the customer lookup ("TFrmConsCli") and the agreement and class lookups it opens ----

// The credit situation of a customer by the due date of its oldest open
// instalment: "OK" with none, "NEGATIVADO" past `diasNegativacao` days
// overdue, "ATRASADO" overdue, "PENDENTE" due today or later.
std::string SituacaoCredito(std::optional<platform::sys::TDateTime> vencimento, platform::sys::TDateTime hoje,
                            int diasNegativacao);
// DIAS_NEGATIVACAO of the company's PARAMETROS (0 without a row).
int DiasNegativacao(platform::db::Database& db, int codEmp);

// Search kinds of ComboCons, in list order.
enum class TipoConsCli { Codigo, Nome, Convenio, Classificacao, Bloqueados, PalavraChave, Cidade, CnpjCpf };
const std::vector<std::string>& ItensConsCli();
struct FiltroConsCli {
    TipoConsCli tipo = TipoConsCli::Nome;
    std::string texto;  // EdtCons, or the code of edtcod (agreement, class)
    int ativo = 0;      // RdgAtivo: 0 "Ativos", 1 "Destivados", 2 "Todos"
    int credito = 2;    // RdgTipo: 0 "Promissória", 1 "Cheque", 2 "Todos"
};
// Fills `ds` with the customers found, every typed value bound, as it is
// read: of each the columns the lookup's grid shows (COD_CLI,
// TIPO_CREDITO_CLI, NOME_CLI, CIDRES_CLI, TELRES_CLI, NASCIMENTO_CLI,
// CNPJ_CLI, NOME_CON, NOME_CLA), those of its colour (COD_DEPENDENTE,
// BLOQUEADO_CLI, ATIVO_CLI) and CALC_SITUACAO. A statement of its own.
void PesquisaClientes(platform::db::Database& db, const FiltroConsCli& f, int diasNegativacao,
                      platform::sys::TDateTime hoje, platform::db::MemDataSet& ds);

// The searches of one lookup window, their statements kept prepared from one
// search to the next. It must outlive the dataset it fills (or see it closed
// first), and fills one dataset at a time.
class ListaConsCli {
public:
    explicit ListaConsCli(platform::db::Database& db);
    ~ListaConsCli();
    ListaConsCli(const ListaConsCli&) = delete;
    ListaConsCli& operator=(const ListaConsCli&) = delete;

    // The list of PesquisaClientes.
    void Pesquisa(const FiltroConsCli& f, int diasNegativacao, platform::sys::TDateTime hoje,
                  platform::db::MemDataSet& ds);
    // The customer current in `ds` read whole by its code: every CLIENTE
    // column, NOME_CON, NOME_CLA and CALC_SITUACAO. The listed row when it is
    // gone since; empty on an empty list.
    common::Escolha Escolha(platform::db::MemDataSet& ds, int diasNegativacao, platform::sys::TDateTime hoje);

private:
    platform::db::Database& db_;
    // Before the queries: they end first.
    std::unique_ptr<platform::db::Transaction> trLista_, trEscolha_;
    std::map<std::string, std::unique_ptr<platform::db::Query>> lista_;
    std::unique_ptr<platform::db::Query> porCodigo_;
};

// The lookup's Tags and its own refusals (credit type for Tags 1/40, a
// blocked customer for Tag 10).
common::DefinicaoConsulta ConsCli();
// The search kind kept in dovuzazodav.ini [PosicaoCombobox]
// FrmConsCli.ComboCons; "NOME" when missing or not a number.
int LeTipoConsCli();
std::optional<common::Recusa> RegraConsCli(int tag, const common::Escolha& e);
// What the receivables receipt (Tag 7) shows: name, " - ", credit type.
std::string NomeComTipoCredito(const common::Escolha& e);

DefinicaoConsulta ConsConvenio();
DefinicaoConsulta ConsClassifCliente();
TFrmConsTabela* CriaTFrmConsConvenio(platform::ui::Component* o, platform::db::Database& db);
TFrmConsTabela* CriaTFrmConsClassifCliente(platform::ui::Component* o, platform::db::Database& db);

// The text colour of a cheque customer's row: the system background colour.
inline constexpr platform::ui::TColor kCorFundoDoSistema = platform::ui::clSystemColor | 1;

// The customer lookup ("Consulta de Cliente"): its own layout over the
// lookup base (the base's Panel1, ComboCons, EdtCons, BtnOK, DBGrid,
// BtnLocalizar and BtnSair; the kind remembered under the form's name).
class TFrmConsCli : public common::TFrmConsNovo {
public:
    TFrmConsCli(platform::ui::Component* owner, platform::db::Database& db, int codEmp = 1);
    ~TFrmConsCli() override;

    platform::ui::GroupBox* GrpBusca;
    common::TEdit *edtcod, *EdtNome;
    platform::ui::Button* BtnConsCod;
    platform::ui::RadioGroup *RdgAtivo, *RdgTipo;
    platform::ui::Label* LLegenda;
    std::unique_ptr<common::CampoCodigo> codigoBusca;

    void FormShow() override;
    void ComboConsChange();
    void BtnOkClick();
    // The choice by Tag: the lookup's refusals, then the receiver of the Tag.
    void BtnLocalizarClick();
    platform::db::MemDataSet& Dados() { return ds_; }
    int DiasNegativacao() const { return dias_; }

private:
    platform::db::Database& db_;
    ListaConsCli lista_;  // before the dataset it fills: it ends after it
    platform::db::MemDataSet ds_;
    platform::ui::DataSource* src_;
    int dias_ = 0;
};

// The lookup for a caller: created with its Tag set (shown by the caller).
TFrmConsCli* CriaTFrmConsCli(platform::ui::Component* owner, platform::db::Database& db, int tag, int codEmp = 1);
// The lookup shown modally under `tag` with a receiver of its own: the row
// chosen (the lookup's refusals applied), nullopt when left without one. The
// receivables receipt: EscolheCliente(this, db, 7, codEmp), then
// NomeComTipoCredito(*row) for its name field.
std::optional<common::Escolha> EscolheCliente(platform::ui::Component* owner, platform::db::Database& db, int tag, int codEmp);

}  // namespace common::consultas
