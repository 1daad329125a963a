/*
 * Checks and saves one row of PRODUTO from a map of control texts keyed by column, and computes
 * the prices, tax presets and scale keys that fill that map. The column table drives the SQL, the
 * width check and the typing of each parameter, so these cannot drift apart. A save runs the
 * checks first and returns at the first one that fails, then fills in derived columns and runs a
 * single INSERT or UPDATE. The price, regime and copy helpers change the map alone, so their
 * results reach the database when Gravar is next called. The remaining functions are short
 * lookups.
 */
#include "backoffice/products/produto_regras.h"

#include "backoffice/products/cfop_lista.h"

#include <common/data_helpers.h>
#include <common/register_forms.h>
#include <platform/db/lookup.h>
#include <platform/db/query.h>
#include <platform/db/transaction.h>
#include <platform/sys/currency.h>
#include <platform/sys/datetime.h>
#include <platform/sys/format.h>
#include <platform/util/text.h>

#include <stdexcept>

namespace backoffice::products {

namespace db = platform::db;
using platform::sys::Currency;
using platform::util::Trim;
using T = TipoColuna;

// One entry here puts a column into the INSERT, the UPDATE and the parameter binding at once,
// since Gravar builds all three from this list. The names are joined into the SQL text, so they
// have to match the table's columns exactly. A width other than 0 also turns on the length check,
// and the type decides what a blank text becomes.
const std::vector<ColunaProduto>& ColunasProduto() {
    static const std::vector<ColunaProduto> c = {
        {"COD_PRO", T::Inteiro, 0, "Código"},
        {"NOME_PRO", T::Texto, 80, "Produto"},
        {"DESC_CUPOM", T::Texto, 80, "Desc. Cupom"},
        {"COD_LAB", T::Inteiro, 0, "Fabricante"},
        {"COD_SEC", T::Inteiro, 0, "Seção"},
        {"VALOR_PRO", T::Dinheiro, 0, "Preço Varejo"},
        {"PROMOCAO_PRO", T::Dinheiro, 0, "Promoção Varejo"},
        {"CONTROLA_ESTOQUE_PRO", T::Texto, 1, "Controla Estoque"},
        {"COMISSAO_PRO", T::Dinheiro, 0, "Comissao(%)"},
        {"CODIGO_UNIDADE_ENTRADA", T::Inteiro, 0, "Und.Entrada"},
        {"CODIGO_UNIDADE_SAIDA", T::Inteiro, 0, "Und.Saída"},
        {"QUANT_UNIDADE_ENTRADA", T::Dinheiro, 0, "Qtde Entrada"},
        {"CODIGO_BARRA_PRO", T::Texto, 14, "Cód.Barras"},
        {"ESTOQUE_MINIMO_PRO", T::Dinheiro, 0, "Estoque Mínimo"},
        {"ATIVO_PRO", T::Texto, 1, "Ativo"},
        {"MARGEM_LUCRO_PRO", T::Dinheiro, 0, "Margem Lucro (%)"},
        {"LOCALIZACAO_PRO", T::DigitadoNulo, 20, "Localização"},
        {"PRODUTO_PESADO_PRO", T::Texto, 1, "Produto Pesado"},
        {"COD_SETOR", T::Inteiro, 0, "Cod.Setor"},
        {"TECLA_ATALHO_PRO", T::Inteiro, 0, "Tecla de Atalho"},
        {"INDICE_RECEITA_PRO", T::Inteiro, 0, "Índice da Receita"},
        {"DIAS_VALIDADE_PRO", T::Inteiro, 0, "Validade(Dias)"},
        {"REFERENCIA_PRO", T::DigitadoNulo, 30, "Referência"},
        {"COMPLEMENTO_PRO", T::Texto, 1, "Complemento na Descrição"},
        {"ICMS_CONT_EST", T::Inteiro, 0, "ICMS"},
        {"ICMS_CONT_FORA", T::Inteiro, 0, "ICMS"},
        {"ICMS_CF_EST", T::Inteiro, 0, "ICMS"},
        {"ICMS_CF_FORA", T::Inteiro, 0, "ICMS"},
        {"CST_CONT_EST", T::Digitado, 3, "CST PJ"},
        {"CST_CONT_FORA", T::Digitado, 3, "CST PJ"},
        {"CST_CF_EST", T::Digitado, 3, "CST PF"},
        {"CST_CF_FORA", T::Digitado, 3, "CST PF"},
        {"CAMINHO_FOTO_PRO", T::TextoNulo, 150, "Foto"},
        {"SAIR_TABELA_PRECO", T::Texto, 1, "Imprimir na Tabela de Preço"},
        {"CFOP_VENDAS_CONT_EST", T::Inteiro, 0, "CFOP"},
        {"CFOP_VENDAS_CF_EST", T::Inteiro, 0, "CFOP"},
        {"CFOP_VENDAS_CONT_FORA", T::Inteiro, 0, "CFOP"},
        {"CFOP_VENDAS_CF_FORA", T::Inteiro, 0, "CFOP"},
        {"ST_CONT_EST", T::Texto, 1, "ST"},
        {"VR_AGREG_CONT_EST", T::Dinheiro, 0, "MVA"},
        {"IPI_CONT_EST", T::Dinheiro, 0, "IPI(%)"},
        {"IPI_CF_EST", T::Dinheiro, 0, "IPI(%)"},
        {"IPI_CONT_FORA", T::Dinheiro, 0, "IPI(%)"},
        {"IPI_CF_FORA", T::Dinheiro, 0, "IPI(%)"},
        {"RED_CONT_EST", T::Dinheiro, 0, "Red. ICMS(%)"},
        {"RED_CF_EST", T::Dinheiro, 0, "Red. ICMS(%)"},
        {"RED_CONT_FORA", T::Dinheiro, 0, "Red. ICMS(%)"},
        {"RED_CF_FORA", T::Dinheiro, 0, "Red. ICMS(%)"},
        {"CODIGO_TIPO", T::Inteiro, 0, "Tipo Produto"},
        {"COD_NCM", T::TextoNulo, 8, "Cod.NCM"},
        {"COD_PRODUTO_ESTOQUE", T::Inteiro, 0, "Produto Estoque"},
        {"COD_GRUPO", T::Inteiro, 0, "Grupo"},
        {"SUB_GRUPO", T::Inteiro, 0, "SubGrupo"},
        {"ALIQUOTA_PIS", T::Dinheiro, 0, "Pis (%)"},
        {"ALIQUOTA_COFINS", T::Dinheiro, 0, "Cofins (%)"},
        {"ALIQUOTA_IR", T::Dinheiro, 0, "IR (%)"},
        {"ALIQUOTA_CSLL", T::Dinheiro, 0, "C.Social (%)"},
        {"ALIQUOTA_OUTRAS", T::Dinheiro, 0, "Outras Desp.(%)"},
        {"ISENTO_PIS_COFINS_PRO", T::Texto, 1, "Isento Pis/Cofins"},
        {"PRECO_CUSTO", T::Dinheiro, 0, "Custo Final"},
        {"CREDITO_ICMS", T::Dinheiro, 0, ""},
        {"PRECO_PRAZO_PRO", T::Dinheiro, 0, "Varejo a Prazo"},
        {"TIPO_PRODUCAO", T::Texto, 1, "Tipo Produção"},
        {"DATA_VALIDADE", T::Data, 0, "Validade"},
        {"CODIGO_SETOR_ESTOQUE", T::Inteiro, 0, "Setor"},
        {"ORIG", T::Padrao, 0, "Origem da mercadoria", "0"},
        {"CSOSN", T::Padrao, 3, "CSOSN", "400"},
        {"TAMANHO", T::Texto, 10, "Tamanho"},
        {"COR", T::Texto, 40, "Cor"},
        {"OBS", T::Digitado, 0, "Observações"},
        {"CST_PIS", T::Padrao, 3, "CST PIS", "99"},
        {"CST_COFINS", T::Padrao, 3, "CST COFINS", "99"},
        {"CST_IPI", T::Padrao, 3, "CST IPI", "99"},
        {"VALOR_ATACADO", T::Dinheiro, 0, "Preço Atacado"},
        {"ALIQ_IBPT_NAC", T::Padrao, 0, "Aliq. IBPT (%)", "0"},
        {"FATOR_CONVERSAO", T::Dinheiro, 0, "Fator Conversão"},
        {"ALERTA_COPA", T::Texto, 1, "Alertar No Modulo Copa"},
        {"ALERTA_COZINHA", T::Texto, 1, "Alertar No Modulo Cozinha"},
        {"ANDROID_VISUALIZA", T::Texto, 1, "Visualiza no Android"},
        {"TEMPO_PREPARO", T::Hora, 0, "Tempo de Preparo"},
        {"NAO_PERMITE_FRAC", T::Inteiro, 0, "Não permite venda Fracionada"},
        {"NAO_COBRAR_GARCON", T::Inteiro, 0, "Não cobrar comissão garçon"},
        {"COMPOSICAO_VENDA", T::Inteiro, 0, "Baixar composição do produto na venda"},
        {"CEST", T::Digitado, 7, "CEST"},
        {"FCP", T::Dinheiro, 0, "FCP Interno"},
        {"PERC_MARGEM_BRUTA", T::Dinheiro, 0, "Margem Bruta %"},
        {"REGIME", T::TextoNulo, 25, "Regime"},
        {"NAOENVIARPDV", T::Texto, 1, "Não enviar para o PDV"},
        // Kept beside the unit code for the readers of the text column.
        {"UNIDADE_SAIDA_PRO", T::TextoNulo, 4, "Und.Saída"},
    };
    return c;
}

// The order matters to the user: ObrigatorioVazio reports the last empty entry, so moving a row
// can change which field the message names. The vector is static, which keeps the pointers handed
// out by ObrigatorioVazio valid after the call.
const std::vector<CampoObrigatorio>& CamposObrigatorios() {
    static const std::vector<CampoObrigatorio> o = {
        {"NOME_PRO", "EdtNome", "Produto"},
        {"DESC_CUPOM", "EdtDescCupom", "Desc. Cupom"},
        {"QUANT_UNIDADE_ENTRADA", "EdtQuantEnt", "Qtde Entrada"},
        {"COD_SEC", "Cod_sec", "Seção"},
        {"COD_LAB", "cod_lab", "Fabricante"},
        {"CODIGO_SETOR_ESTOQUE", "EdtCodSetorEstoque", "Setor de Estoque"},
        {"CODIGO_UNIDADE_ENTRADA", "EdtCodUndEntrada", "Und.Entrada"},
        {"CODIGO_UNIDADE_SAIDA", "EdtCodUndSaida", "Und.Saída"},
        {"ICMS_CONT_EST", "EdtICMSContEst", "ICMS Contribuinte (Vendas no Estado)"},
        {"ICMS_CF_EST", "EdtICMSCFEst", "ICMS Consumidor Final (Vendas no Estado)"},
        {"CFOP_VENDAS_CONT_EST", "EdtCFOPVEstCont", "CFOP Contribuinte (Vendas no Estado)"},
        {"CFOP_VENDAS_CF_EST", "EdtCFOPVEstCF", "CFOP Consumidor Final (Vendas no Estado)"},
        {"ICMS_CONT_FORA", "EdtICMSContFora", "ICMS Contribuinte (Vendas Fora do Estado)"},
        {"ICMS_CF_FORA", "EdtICMSCFFora", "ICMS Consumidor Final (Vendas Fora do Estado)"},
        {"CFOP_VENDAS_CF_FORA", "EdtCFOPVForaCF", "CFOP Consumidor Final (Vendas Fora do Estado)"},
        {"CFOP_VENDAS_CONT_FORA", "EdtCFOPVForaCont", "CFOP Contribuinte (Vendas Fora do Estado)"},
    };
    return o;
}

// Each column listed is also a required field, so Gravar has already stopped a blank code with its
// caption before it looks in these tables. Table and key names become part of the query text and
// have to stay fixed literals.
const std::vector<CodigoCadastro>& CodigosCadastrados() {
    static const std::vector<CodigoCadastro> c = {
        {"COD_SEC", "SECAO", "COD_SEC", "Seção não Cadastrada"},
        {"COD_LAB", "LABORATORIO", "COD_LAB", "Fabricante não Cadastrado"},
        {"CODIGO_SETOR_ESTOQUE", "SETORES_ESTOQUE", "CODIGO", "Setor de Estoque não Cadastrado"},
        {"CODIGO_UNIDADE_ENTRADA", "UNIDADE_MEDIDA", "CODIGO", "Unidade não Cadastrada"},
        {"CODIGO_UNIDADE_SAIDA", "UNIDADE_MEDIDA", "CODIGO", "Unidade não Cadastrada"},
        {"ICMS_CONT_EST", "GRUPO_ICMS", "COD_GRP", "Grupo de ICMS não Cadastrado"},
        {"ICMS_CF_EST", "GRUPO_ICMS", "COD_GRP", "Grupo de ICMS não Cadastrado"},
        {"ICMS_CONT_FORA", "GRUPO_ICMS", "COD_GRP", "Grupo de ICMS não Cadastrado"},
        {"ICMS_CF_FORA", "GRUPO_ICMS", "COD_GRP", "Grupo de ICMS não Cadastrado"},
        {"CFOP_VENDAS_CONT_EST", "CFOP", "COD_CFO", "CFOP não Cadastrado"},
        {"CFOP_VENDAS_CF_EST", "CFOP", "COD_CFO", "CFOP não Cadastrado"},
        {"CFOP_VENDAS_CONT_FORA", "CFOP", "COD_CFO", "CFOP não Cadastrado"},
        {"CFOP_VENDAS_CF_FORA", "CFOP", "COD_CFO", "CFOP não Cadastrado"},
    };
    return c;
}

// A column absent from the map counts as empty, the same as one holding blanks. The entry quantity
// is judged as a number: text that does not parse, or a value of zero, is empty too.
bool CampoVazio(const CampoObrigatorio& c, const common::Valores& v) {
    auto it = v.find(c.coluna);
    const std::string s = it == v.end() ? std::string() : Trim(it->second);
    Currency q;
    if (std::string(c.coluna) == "QUANT_UNIDADE_ENTRADA")
        return s.empty() || !Currency::TryFromString(s, q) || q == Currency();
    return s.empty();
}

// The loop has no early exit, so a later empty field replaces an earlier one. With NOME_PRO and
// COD_SEC both blank the result is the COD_SEC entry.
const CampoObrigatorio* ObrigatorioVazio(const common::Valores& v) {
    const CampoObrigatorio* faltando = nullptr;
    for (const auto& c : CamposObrigatorios())
        if (CampoVazio(c, v)) faltando = &c;
    return faltando;
}

namespace {

// Uses find because the map is const; a missing column reads as "" and is not added.
std::string Texto(const common::Valores& v, const char* c) {
    auto it = v.find(c);
    return it == v.end() ? std::string() : it->second;
}

// Blank text and text that does not parse both give 0, so callers comparing with Currency() cannot
// tell them from a typed zero.
Currency Dinheiro(const std::string& s) {
    Currency c;
    return Trim(s).empty() || !Currency::TryFromString(s, c) ? Currency() : c;
}

// Counts UTF-8 characters by skipping continuation bytes, those of the form 10xxxxxx. "Seção"
// takes 7 bytes but counts as 5, so accented text is not refused before it reaches the column's
// width.
std::size_t Caracteres(const std::string& s) {
    std::size_t n = 0;
    for (unsigned char ch : s)
        if ((ch & 0xC0) != 0x80) ++n;
    return n;
}

// Formats an amount for writing back into the map as a control text.
std::string DuasCasas(Currency c) { return platform::sys::FormatFloat("0.00", c.ToDouble()); }

// The column's text as the statement receives it (before typing into a parameter).
std::string Efetivo(const ColunaProduto& col, const common::Valores& v) {
    // The width check and Define both go through this function, so the text measured is the text
    // that gets written.
    const std::string s = Texto(v, col.nome);
    switch (col.tipo) {
    case T::Digitado:
    case T::DigitadoNulo: return s;
    // With a default given in the column table this never returns an empty text, which Define
    // relies on when it takes the first character of ORIG.
    case T::Padrao: return Trim(s).empty() ? col.padrao : Trim(s);
    default: return Trim(s);
    }
}

// Turns the column's text into a typed parameter. A conversion that throws does so before ExecSQL,
// so the statement is not run with part of its values.
void Define(platform::db::Param& p, const ColunaProduto& col, const common::Valores& v) {
    const std::string s = Efetivo(col, v);
    const bool vazio = Trim(s).empty();
    switch (col.tipo) {
    case T::Texto:
    case T::Digitado: p.SetAsString(s); break;
    case T::TextoNulo:
    case T::DigitadoNulo:
        // Null is written in place of an empty text, so queries on these columns have to test for
        // null.
        if (vazio) p.SetValue({}); else p.SetAsString(s);
        break;
    case T::Inteiro:
        if (vazio) p.SetValue({}); else p.SetAsInteger(platform::sys::StrToInt(Trim(s)));
        break;
    // Amounts are never null: a blank control stores 0.
    case T::Dinheiro: p.SetAsCurrency(Dinheiro(s)); break;
    case T::Data:
        // An untouched date mask trims down to its separators, which would not convert as a date;
        // it is treated as blank.
        if (vazio || Trim(s) == "/  /") p.SetValue({});
        else p.SetAsDate(platform::sys::StrToDate(Trim(s)));
        break;
    // A blank time is stored as midnight, not as null.
    case T::Hora: p.SetAsTime(platform::sys::StrToTime(vazio ? "00:00:00" : Trim(s))); break;
    case T::Padrao:
        // ORIG arrives as a list item such as "0 - Nacional" and its first character alone is
        // stored as the number, here 0. A first character that is not a digit also gives 0.
        if (std::string(col.nome) == "ORIG") p.SetAsInteger(platform::sys::StrToIntDef(s.substr(0, 1), 0));
        else if (std::string(col.nome) == "ALIQ_IBPT_NAC") p.SetAsCurrency(Dinheiro(s));
        else p.SetAsString(s);
        break;
    }
}

// Carries a bar code clash out of the insert callback, where no result can be returned. Having its
// own type lets Gravar send the user to the bar code field; it derives from runtime_error, so its
// handler has to stand before the one for std::exception.
struct CodigoBarraRecusado : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// Runs a query in a transaction of its own and returns the first field of the first row as an
// integer. No row and a null both give 0, which callers read as "none found", so it suits codes
// and counts where 0 is not a real answer.
int Primeiro(platform::db::Database& db, const std::string& sql, const std::function<void(platform::db::Query&)>& params) {
    platform::db::Transaction tr(db);
    platform::db::Query q(db, tr);
    tr.StartTransaction();
    q.SetSQL(sql);
    params(q);
    q.Open();
    const int n = q.Eof() || q.Fields(0).IsNull() ? 0 : q.Fields(0).AsInteger();
    q.Close();
    tr.Commit();
    return n;
}

}  // namespace

// Packages are looked up before products, and a package match is a clash on alter as well. The
// text is trimmed first, as Gravar does when it stores the column.
std::string GravacaoProduto::CodigoBarra(const std::string& codigoBarra, bool inserindo, int codigoAtual) {
    const std::string barra = Trim(codigoBarra);
    auto porBarra = [&](platform::db::Query& q) { q.ParamByName("BARRA").SetAsString(barra); };
    if (const int e = Primeiro(db_, "SELECT FIRST 1 CODIGO FROM PRODUTO_EMBALAGENS WHERE CODIGO_BARRA = :BARRA", porBarra))
        return kMsgCodigoBarra + std::to_string(e);
    if (const int b = Primeiro(db_, "SELECT FIRST 1 COD_PRO FROM PRODUTO WHERE CODIGO_BARRA_PRO = :BARRA", porBarra)) {
        // When altering product 12, finding 12 means the code is its own and is accepted, while
        // finding 15 is a clash. An insert has no own row yet, so any match counts and codigoAtual
        // is ignored.
        if (inserindo || b != codigoAtual) return kMsgCodigoBarra + std::to_string(b);
    }
    return {};
}

// Reads one setting of the company as trimmed text, "" for no row or a null. A column name cannot
// be bound as a parameter, so it is joined into the SQL and must be a literal from the code.
std::string GravacaoProduto::Parametro(const char* coluna) {
    platform::db::Transaction tr(db_);
    platform::db::Query q(db_, tr);
    tr.StartTransaction();
    q.SetSQL(std::string("SELECT ") + coluna + " FROM PARAMETROS WHERE COD_EMP = :EMP");
    q.ParamByName("EMP").SetAsInteger(codEmp_);
    q.Open();
    const std::string r = q.Eof() || q.Fields(0).IsNull() ? std::string() : Trim(q.Fields(0).AsString());
    q.Close();
    tr.Commit();
    return r;
}

// Every failed check returns with r.campo naming the column to go back to, apart from the
// permission one. The checks read in short transactions that end before the write begins. On
// failure v keeps the control texts, except that UNIDADE_SAIDA_PRO may already have been filled
// in.
common::Resultado GravacaoProduto::Gravar(bool inserindo, common::Valores& v, const Pergunta& pergunta) {
    common::Resultado r;
    // 1. required fields; the message names the last empty one by its caption
    if (const CampoObrigatorio* faltando = ObrigatorioVazio(v)) {
        r.mensagem = std::string(kMsgObrigatorio) + faltando->rotulo;
        r.campo = faltando->coluna;
        return r;
    }
    if (inserindo && !common::Acesso(kAcessoProduto, "I")) {
        r.mensagem = common::kSemPermissao;
        r.titulo = "Aviso";
        return r;
    }
    // Every code names a row of its register: a product is never saved
    // pointing at a section, manufacturer or CFOP that does not exist.
    for (const auto& c : CodigosCadastrados()) {
        const std::string codigo = Trim(Texto(v, c.coluna));
        int n = 0;
        // A code that is not a number is reported as not registered without asking the database.
        bool existe = platform::sys::TryStrToInt(codigo, n);
        if (existe) {
            platform::db::Transaction tr(db_);
            platform::db::Query q(db_, tr);
            tr.StartTransaction();
            q.SetSQL(std::string("SELECT 1 FROM ") + c.tabela + " WHERE " + c.chave + " = :COD");
            q.ParamByName("COD").SetAsInteger(n);
            q.Open();
            existe = !q.Eof();
            q.Close();
            tr.Commit();
        }
        if (!existe) {
            r.mensagem = c.mensagem;
            r.campo = c.coluna;
            return r;
        }
    }
    if (Trim(Texto(v, "NOME_PRO")).empty()) {
        r.mensagem = "Digite o Nome do Produto";
        r.campo = "NOME_PRO";
        return r;
    }
    // A zero price needs a Yes to go on. With No, or with no question function supplied, the save
    // stops with the field set and no message, since the user has just answered.
    if (Dinheiro(Texto(v, "VALOR_PRO")) == Currency() &&
        !(pergunta && pergunta("Valor do produto esta zerado. Deseja continuar?"))) {
        r.campo = "VALOR_PRO";
        return r;
    }
    // AplicaRegime can set this mark by itself, so choosing a preset may lead to this message
    // until an MVA is typed.
    if (Trim(Texto(v, "ST_CONT_EST")) == "S" && Dinheiro(Texto(v, "VR_AGREG_CONT_EST")) == Currency()) {
        r.mensagem = "Parâmetro ST está marcado, é necessário digitar valor de MVA";
        r.campo = "VR_AGREG_CONT_EST";
        return r;
    }
    // A text wider than its column stops here naming the field, not as a failed save.
    for (const auto& col : ColunasProduto()) {
        // Width 0 means no limit is checked, which covers OBS although it holds text.
        // UNIDADE_SAIDA_PRO is left out because its value is replaced further down, so what the
        // map holds now does not matter.
        if (col.tamanho == 0 || std::string(col.nome) == "UNIDADE_SAIDA_PRO") continue;
        // Columns kept as typed are measured with their blanks: " 060" in a CST column is 4
        // characters against a width of 3 and is refused, though its trimmed form would fit.
        if (Caracteres(Efetivo(col, v)) > static_cast<std::size_t>(col.tamanho)) {
            r.mensagem = std::string("O campo ") + col.rotulo + " aceita no máximo " + std::to_string(col.tamanho) +
                         " caracteres";
            r.campo = col.nome;
            return r;
        }
    }
    // A typed bar code is checked again: a clash typed without leaving the field counts too.
    const std::string barraDigitada = Trim(Texto(v, "CODIGO_BARRA_PRO"));
    if (!barraDigitada.empty()) {
        // On insert COD_PRO may still be blank and reads as 0; that is harmless because every
        // match is a clash then.
        const std::string m = CodigoBarra(barraDigitada, inserindo, platform::sys::StrToIntDef(Trim(Texto(v, "COD_PRO")), 0));
        if (!m.empty()) {
            r.mensagem = m;
            r.campo = "CODIGO_BARRA_PRO";
            return r;
        }
    }
    {
        platform::db::Transaction tr(db_);
        platform::db::Query q(db_, tr);
        // The unit's text is looked up from the unit code on each save, so whatever the caller put
        // in UNIDADE_SAIDA_PRO is overwritten and the two columns agree.
        std::string un = Trim(common::BuscaDescricao("UNIDADE_MEDIDA", Trim(Texto(v, "CODIGO_UNIDADE_SAIDA")), "CODIGO",
                                                     "DESCRICAO", tr, q));
        if (un.size() > 4) un.resize(4);  // the text column holds 4
        v["UNIDADE_SAIDA_PRO"] = un;
    }

    const auto& cols = ColunasProduto();
    std::string sql;
    if (inserindo) {
        // Names and parameters grow in the same loop, so they stay in step: "COD_PRO, NOME_PRO"
        // pairs with ":COD_PRO, :NOME_PRO".
        std::string nomes, params;
        for (const auto& c : cols) {
            nomes += std::string(nomes.empty() ? "" : ", ") + c.nome;
            params += std::string(params.empty() ? ":" : ", :") + c.nome;
        }
        sql = "INSERT INTO PRODUTO (" + nomes + ") VALUES (" + params + ")";
    } else {
        for (const auto& c : cols) {
            const std::string n = c.nome;
            // The key belongs in the WHERE clause and not among the values set. CREDITO_ICMS is
            // written as 0 on insert, and an alter must leave the stored amount alone.
            if (n == "COD_PRO" || n == "CREDITO_ICMS") continue;
            sql += std::string(sql.empty() ? "" : ", ") + n + " = :" + n;
        }
        sql = "UPDATE PRODUTO SET " + sql + " WHERE COD_PRO = :COD_PRO";
    }
    // The setting matters for inserts alone and is read before the write transaction is created.
    const bool replica = inserindo && Parametro("REPLICA_COD_ESTOQUE") == "S";
    common::Valores escrito = v;
    // Fills the derived columns and runs the statement inside the caller's transaction. It starts
    // over from v on each call, so a call with another code would not keep the stock product or
    // bar code derived from an earlier one. On alter the code argument is unused.
    auto executa = [&](platform::db::Transaction& tr, int codigo) {
        escrito = v;
        if (inserindo) {
            escrito["COD_PRO"] = std::to_string(codigo);
            escrito["CREDITO_ICMS"] = "0";
            // A new product is its own stock product unless the setting is "S" and a stock product
            // was given. New code 120 with the setting off stores 120, even if the map held 45.
            if (!replica || Trim(escrito["COD_PRODUTO_ESTOQUE"]).empty())
                escrito["COD_PRODUTO_ESTOQUE"] = escrito["COD_PRO"];
            if (Trim(escrito["CODIGO_BARRA_PRO"]).empty()) {
                // A product without a bar code gets its own code as one, and that number may
                // already be in use: if new code 120 equals another product's bar code "120", the
                // insert is abandoned. This cannot be checked earlier because the code is not
                // known until now.
                const std::string m = CodigoBarra(escrito["COD_PRO"], true, 0);
                if (!m.empty()) throw CodigoBarraRecusado(m);
                escrito["CODIGO_BARRA_PRO"] = escrito["COD_PRO"];
            }
        } else if (Trim(escrito["COD_PRODUTO_ESTOQUE"]).empty()) {
            // An alter fills a blank stock product with the product's own code but, unlike an
            // insert, leaves a blank bar code blank.
            escrito["COD_PRODUTO_ESTOQUE"] = Trim(escrito["COD_PRO"]);
        }
        // Binding goes through FindParam because the UPDATE has no CREDITO_ICMS parameter; a
        // column without one is skipped.
        platform::db::Query q(db_, tr);
        q.SetSQL(sql);
        for (const auto& c : cols)
            if (auto* p = q.FindParam(c.nome)) Define(*p, c, escrito);
        q.ExecSQL();
    };
    try {
        if (inserindo) {
            platform::db::Query cod(db_);
            platform::db::Transaction tr(db_);
            // The new code reaches the INSERT through the callback, which has to use the same tr
            // that is passed alongside it. This branch does not start or commit tr itself, unlike
            // the alter branch.
            r.codigo = common::GravaComProximoCodigo("PRODUTO", "COD_PRO", cod, tr, [&](int c) { executa(tr, c); });
        } else {
            platform::db::Transaction tr(db_);
            tr.StartTransaction();
            try {
                executa(tr, 0);
                tr.Commit();
            } catch (...) {
                // Undoes the statement and passes the exception on, so the handlers below can turn
                // it into a message.
                tr.Rollback();
                throw;
            }
            r.codigo = platform::sys::StrToIntDef(Trim(v["COD_PRO"]), 0);
        }
    } catch (const CodigoBarraRecusado& e) {
        r.mensagem = e.what();
        r.campo = "CODIGO_BARRA_PRO";
        return r;
    } catch (const std::exception& e) {
        r.mensagem = std::string("Erro ao Gravar o Produto, erro: ") + e.what();
        return r;
    }
    // Done after the write has succeeded, so the caller never sees a code, bar code or stock
    // product that was not stored.
    v = escrito;
    r.ok = true;
    return r;
}

// Clearing the code and bar code matters: the insert then assigns a new number and uses it as the
// bar code, where the original's would clash. The blank retail price makes Gravar ask its zero
// price question unless one is typed.
void PreparaReplica(common::Valores& v) {
    for (const char* c : {"COD_PRO", "CODIGO_BARRA_PRO", "VALOR_PRO", "PRECO_CUSTO", "PROMOCAO_PRO", "PRECO_PRAZO_PRO",
                          "VALOR_ATACADO", "MARGEM_LUCRO_PRO"})
        v[c] = "";
    // The suffix counts towards the column's width: a name of 79 characters becomes 81, and Gravar
    // refuses it against the limit of 80 until it is shortened.
    v["NOME_PRO"] += " R";
    v["DESC_CUPOM"] += " R";
    // Scale data is not carried over; the same key in the same sector would be refused by
    // VerificaTecla, as it belongs to the original product.
    for (const char* c : {"COD_SETOR", "TECLA_ATALHO_PRO", "INDICE_RECEITA_PRO", "DIAS_VALIDADE_PRO"}) v[c] = "";
    v["PRODUTO_PESADO_PRO"] = "N";
    v["TIPO_PRODUCAO"] = "T";
}

// Recomputes the margin over cost: cost 10 and retail 15 give (15 - 10) / 10 * 100 = 50.00.
// Without a positive cost the margin stays as it was, which also avoids dividing by zero.
void AoSairPreco(common::Valores& v) {
    const Currency custo = Dinheiro(v["PRECO_CUSTO"]), varejo = Dinheiro(v["VALOR_PRO"]);
    if (custo > Currency()) {
        const double m = (varejo.ToDouble() - custo.ToDouble()) / custo.ToDouble() * 100.0;
        v["PERC_MARGEM_BRUTA"] = DuasCasas(Currency::FromDouble(m));
    }
    // The instalment price is raised to the retail price when lower, and a blank one reads as 0
    // and so is filled. A higher instalment price is kept.
    if (Dinheiro(v["PRECO_PRAZO_PRO"]) < varejo) v["PRECO_PRAZO_PRO"] = DuasCasas(varejo);
}

// The inverse of AoSairPreco: cost 10 and margin 50 give 10 + 10 * 50 / 100 = 15.00. Both the
// retail and the instalment price are overwritten, even an instalment price that was higher. With
// no positive cost nothing changes, so typed prices are not wiped out.
void AoSairMargem(common::Valores& v) {
    const Currency custo = Dinheiro(v["PRECO_CUSTO"]);
    if (custo <= Currency()) return;
    const double varejo = custo.ToDouble() + custo.ToDouble() * Dinheiro(v["PERC_MARGEM_BRUTA"]).ToDouble() / 100.0;
    v["VALOR_PRO"] = v["PRECO_PRAZO_PRO"] = DuasCasas(Currency::FromDouble(varejo));
}

// Overwrites the ICMS groups, CFOPs and CSTs for all four kinds of sale with one preset. The
// groups and CFOPs written are still looked up by Gravar, so a preset whose rows are not
// registered is refused at the save.
void AplicaRegime(int item, bool propria, int tipoEmp, common::Valores& v) {
    struct Preset {
        const char *icms, *cfopEst, *cfopFora, *cst, *csosn;
    };
    // The position in this table is the item number, so the rows have to keep the order of the
    // list on the form.
    static const Preset p[] = {
        {"1", "5405", "6403", "060", "500 - ICMS cob. anteriormente por ST (substituído) ou por antecipação"},
        {"2", "5102", "6102", "040", "102 - Tributada pelo Simples Nacional sem permissão de crédito"},
        {"8", "5102", "6102", "090", "102 - Tributada pelo Simples Nacional sem permissão de crédito"},
        {"23", "5102", "6102", "000", "102 - Tributada pelo Simples Nacional sem permissão de crédito"},
    };
    // An index outside the table, such as the -1 of a list with nothing chosen, leaves the values
    // untouched.
    if (item < 0 || item > 3) return;
    const Preset& e = p[item];
    for (const char* c : {"ICMS_CONT_EST", "ICMS_CF_EST", "ICMS_CONT_FORA", "ICMS_CF_FORA"}) v[c] = e.icms;
    v["CFOP_VENDAS_CONT_EST"] = v["CFOP_VENDAS_CF_EST"] = e.cfopEst;
    v["CFOP_VENDAS_CONT_FORA"] = v["CFOP_VENDAS_CF_FORA"] = e.cfopFora;
    for (const char* c : {"CST_CONT_EST", "CST_CF_EST", "CST_CONT_FORA", "CST_CF_FORA"}) v[c] = e.cst;
    v["ORIG"] = "0 - Nacional";
    v["CSOSN"] = e.csosn;
    // With this mark set, Gravar demands an MVA other than zero.
    if (item == 0 && propria) v["ST_CONT_EST"] = "S";
    if (item == 3) {
        // Kept as given for a Lucro Presumido company: PIS 70 and COFINS 49.
        v["CST_PIS"] = tipoEmp == 2 ? "70" : "07";
        v["CST_COFINS"] = tipoEmp == 2 ? "49" : "07";
    }
}

// The four codes are the CFOPs that the presets of AplicaRegime write, and 4 is the length of this
// list; a change to the presets has to be carried into both.
bool OfereceCargaCfop(platform::db::Database& db) {
    return Primeiro(db, "SELECT COUNT(*) QTD FROM CFOP WHERE COD_CFO IN (5405,6403,5102,6102)",
                    [](platform::db::Query&) {}) < 4;
}

// Reserved keys hold their own number, so they look taken on the map: key 64 fills cell 63.
// BuscaTeclas starts from this array.
std::array<std::string, 192> LimpaTeclas() {
    std::array<std::string, 192> t{};
    for (int k : {64, 128, 192}) t[k - 1] = std::to_string(k);
    return t;
}

std::array<std::string, 192> BuscaTeclas(platform::db::Database& db, int codSetor) {
    auto t = LimpaTeclas();
    platform::db::Transaction tr(db);
    platform::db::Query q(db, tr);
    tr.StartTransaction();
    q.SetSQL("SELECT TECLA_ATALHO_PRO FROM PRODUTO WHERE TECLA_ATALHO_PRO > 0 AND COD_SETOR = :CODSETOR "
             "ORDER BY TECLA_ATALHO_PRO");
    q.ParamByName("CODSETOR").SetAsInteger(codSetor);
    for (q.Open(); !q.Eof(); q.Next()) {
        const int k = q.Fields(0).AsInteger();
        // The range test keeps the index inside the array whatever number the table holds, and the
        // reserved keys already have their text. Key 10 goes to cell 9.
        if (k >= 1 && k <= 191 && k != 64 && k != 128) t[k - 1] = std::to_string(k);
    }
    q.Close();
    tr.Commit();
    return t;
}

// A blank key is accepted, as a product need not have one. The same key may be used in different
// sectors, because the search is limited to codSetor.
std::string VerificaTecla(platform::db::Database& db, const std::string& tecla, int codSetor,
                          const std::string& nomeSetor, int codPro) {
    const std::string k = Trim(tecla);
    if (k == "64" || k == "128" || k == "192") return "Tecla Inválida";
    if (k.empty()) return {};
    int n = 0;
    if (!platform::sys::TryStrToInt(k, n)) return "Erro ao verificar se a tecla de atalho está cadastrada";
    // The product's own row is left out of the count, so saving it again with its present key is
    // not a clash.
    const int achou = Primeiro(db,
                               "SELECT COUNT(*) FROM PRODUTO WHERE TECLA_ATALHO_PRO = :TECLA AND COD_SETOR = :SETOR "
                               "AND COD_PRO <> :CODPRO",
                               [&](platform::db::Query& q) {
                                   q.ParamByName("TECLA").SetAsInteger(n);
                                   q.ParamByName("SETOR").SetAsInteger(codSetor);
                                   q.ParamByName("CODPRO").SetAsInteger(codPro);
                               });
    return achou ? "Esta Tecla já está cadastrada no setor " + Trim(nomeSetor) : std::string();
}

// Group numbers are looked up within a section, so the section is part of the key.
std::optional<std::string> NomeGrupoSecao(db::Database& banco, int secao, int grupo) {
    auto r = db::QueryRow(banco, "SELECT DESCRICAO FROM SECAO_GRUPO WHERE COD_SEC = :COD_SEC AND COD_GRUPO = :COD_GRUPO",
                          {{"COD_SEC", secao}, {"COD_GRUPO", grupo}});
    if (!r) return std::nullopt;
    return r->At(0).AsString();
}

// A subgroup is identified by section, group and its own number together; the number alone could
// match other groups.
std::optional<std::string> NomeSubGrupoSecao(db::Database& banco, int secao, int grupo, int sub) {
    auto r = db::QueryRow(banco,
                          "SELECT DESCRICAO FROM SECAO_GRUPO_SUBGRUPO WHERE COD_SEC = :COD_SEC AND COD_GRUPO = :COD_GRUPO"
                          " AND COD_SUBGRUPO = :COD_SUB",
                          {{"COD_SEC", secao}, {"COD_GRUPO", grupo}, {"COD_SUB", sub}});
    if (!r) return std::nullopt;
    return r->At(0).AsString();
}

// Pads the code with zeros to two characters, so code 3 is listed as "[03]" followed by its
// description.
std::vector<std::string> ItensTipoProduto(db::Database& banco) {
    db::Transaction t(banco);
    db::TransactionScope scope(t);
    db::Query q(banco, t);
    q.SetSQL("SELECT * FROM TIPO_PRODUTO ORDER BY CODIGO");
    std::vector<std::string> itens;
    for (q.Open(); !q.Eof(); q.Next())
        itens.push_back("[" + platform::util::PadLeft(Trim(q.FieldByName("CODIGO").AsString()), 2, '0') + "] " +
                        Trim(q.FieldByName("DESCRICAO").AsString()));
    q.Close();
    scope.Commit();
    return itens;
}

// Blanks around the stored text are ignored, but the comparison is case sensitive.
bool RestauranteHotel(db::Database& banco, int codEmp) {
    return Trim(db::QueryString(banco, "SELECT REST_TIPO FROM PARAMETROS WHERE COD_EMP = :EMP", {{"EMP", codEmp}})) ==
           "HOTEL";
}

// The array follows the order of the SELECT, so a column moved there changes what each position
// means to the caller.
std::optional<std::array<double, 5>> AliquotasLucroReal(db::Database& banco, int codEmp) {
    auto r = db::QueryRow(banco,
                          "SELECT ALIQUOTA_PIS, ALIQUOTA_COFINS, ALIQUOTA_IR, ALIQUOTA_CSLL, ALIQUOTA_OUTRAS FROM PARAMETROS "
                          "WHERE COD_EMP = :EMP",
                          {{"EMP", codEmp}});
    if (!r) return std::nullopt;
    std::array<double, 5> a{};
    for (std::size_t i = 0; i < a.size(); ++i) a[i] = r->At(i).IsNull() ? 0 : r->At(i).AsFloat();
    return a;
}

PadroesFiscais LePadroesFiscais(db::Database& banco, int codEmp) {
    auto r = db::QueryRow(banco,
                          "SELECT PADROES_ICMS_D, PADROES_ICMS_F, PADROES_CFOP_D, PADROES_CFOP_F, PADROES_CST_D, "
                          "PADROES_CST_F FROM PARAMETROS WHERE COD_EMP = :EMP",
                          {{"EMP", codEmp}});
    // Tests for the missing row before touching a field, so a company without parameters gets six
    // empty texts.
    auto t = [&](std::size_t i) { return !r || r->At(i).IsNull() ? std::string() : Trim(r->At(i).AsString()); };
    // Positions follow both the SELECT and the members of PadroesFiscais; the three have to be
    // changed together.
    return {t(0), t(1), t(2), t(3), t(4), t(5)};
}

// The name is bound as passed, with no trimming, while Gravar stores NOME_PRO trimmed.
bool NomeProdutoCadastrado(db::Database& banco, const std::string& nome) {
    return db::QueryExists(banco, "SELECT NOME_PRO FROM PRODUTO WHERE NOME_PRO = :NOMEPRO", {{"NOMEPRO", nome}});
}

bool ReceitaCadastrada(db::Database& banco, int codigo) {
    return db::QueryExists(banco, "SELECT COD_RECEITA FROM RECEITAS WHERE COD_RECEITA = :COD", {{"COD", codigo}});
}

}  // namespace backoffice::products
