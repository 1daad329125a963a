/*
 * Builds and runs the settings window from two static tables: one row per column of the settings
 * record, and one row per coded field with its lookup. Monta turns the rows into named controls
 * kept in campos_, Carrega fills them from the record read into lido_, and Valores walks the same
 * table the other way to produce the record that btnOKClick hands to the service. Coded fields
 * work through the objects in codigos_, except the payee, which BuscaCedente looks up itself.
 * Monta has to run before the other methods, since they find their controls by name. lido_ stays
 * in use after loading, because the secret fields show a placeholder and the stored value is taken
 * from there on saving.
 */
#include "backoffice/admin/configuracoes_form.h"

#include "backoffice/base/abre_form.h"
#include "backoffice/base/ini.h"

#include <backoffice/sales/ficha_cliente_form.h>

#include <backoffice/products/formularios.h>
#include <backoffice/purchases/formularios.h>
#include <backoffice/stock/formularios.h>
#include <common/data_digitada.h>
#include <common/certificado_form.h>
#include <common/control_builder.h>
#include <common/data_helpers.h>
#include <platform/db/database.h>
#include <platform/report/printing.h>
#include <platform/sys/datetime.h>
#include <platform/sys/error.h>
#include <platform/sys/format.h>
#include <platform/sys/paths.h>
#include <platform/ui/application.h>
#include <platform/ui/edits.h>
#include <platform/ui/messages.h>
#include <platform/util/text.h>

#include <cstdio>
#include <cstdlib>
#include <functional>
#include <memory>
#include <vector>

namespace backoffice::admin {

namespace ui = platform::ui;
using platform::db::Value;

namespace {

// How a column is kept (see the settings tables of the form).
enum class K {
    // A new kind needs a case in three switches: Monta (which control), Carrega (column to
    // control) and Valores (control to column). Monta falls back to a text edit for a kind it does
    // not list, but the other two have no default, so a kind missing there would show nothing and
    // be written back as an unset value.
    Flag,        // "S"/"N"
    // The strictest of the whole-number kinds: an empty text stops the save with CampoInvalido,
    // where IntNull turns it into null and IntUm into 1.
    Int,         // whole number, required
    IntNull,     // whole number or null
    IntUm,       // whole number; 1 when empty
    Dec,         // floating point
    Val,         // currency, four decimals
    Txt,         // as typed
    Trim,        // trimmed
    TrimNull,    // trimmed, null when empty
    BrancoNull,  // as typed, null when blank
    Data, Hora, Cor,
    Idx,         // 0-based entry
    Idx1,        // 1-based entry, 0 for none
    Letra,       // first letter of the entry; the first entry only for its letter
    Tamanho,     // "4", "5", "6" as numbers, null for none
    Uf,          // the combo's text
    Conexao,     // the entry as decimal text; not a number shows the first
    SimNao,      // "S"/"N", anything else shows no entry
    SimNaoPadrao,// "S" shows "Sim", anything else "Não"
    RestTipo,    // "MESA", "COMANDA", "HOTEL"; null for none
    Segredo,     // sealed or hashed (never shown)
    Ficha,       // read-only, written back trimmed
};

// A setting whose text is not the whole number its column keeps.
struct CampoInvalido : std::runtime_error {
    // The base class is initialised first and copies r, so moving r into rotulo afterwards is
    // harmless. nome is the control to focus and rotulo the caption to show; btnOKClick uses both.
    CampoInvalido(std::string n, std::string r) : std::runtime_error(r), nome(std::move(n)), rotulo(std::move(r)) {}
    std::string nome, rotulo;
};

// One row describes a field from end to end: where it sits, what control it gets, which column it
// comes from and how the value is converted. Adding a plain setting therefore takes one row here,
// provided the column exists in the settings record.
struct Def {
    // Monta finds a container by comparing the whole path, so rows of the same page must spell it
    // identically. The part after "|" also becomes the registered name of the panel, which
    // Dependentes uses to enable or disable it.
    const char* aba;  // tab path ("tab>inner tab"); "|panel" puts the field in a panel of the tab
    const char* rotulo;
    // Key of the control in campos_, so it must be unique. Its beginning also matters: Combo()
    // reads it to choose between a combo and a radio group, and a text field starting with "Memo"
    // becomes a multi-line one.
    const char* nome;
    // Key in LinhaParametros for both reading and writing; two rows with the same column would
    // overwrite each other in Valores.
    const char* coluna;
    K k;
    // The order of the entries is part of the stored data for the index kinds. Swapping two
    // entries of an Idx or Idx1 field would change the meaning of values already saved, so new
    // entries belong at the end.
    std::vector<const char*> op = {};
    // Maximum text length; 0 sets no limit.
    int max = 0;
    ui::CharCase cc = ui::CharCase::Normal;
};

constexpr const char* V = "Vendas Caixa";
constexpr const char* R = "Contas Receber";
constexpr const char* CE = "Comprovantes/Etiquetas";
constexpr const char* E = "Estoque";
constexpr const char* CC = "Contas Corrente";
constexpr const char* NG = "Nota Fiscal (NFe)>Geral";
constexpr const char* NA = "Nota Fiscal (NFe)>Arquivos";
constexpr const char* NC = "Nota Fiscal (NFe)>Certificado";
constexpr const char* NE = "Nota Fiscal (NFe)>Email";
constexpr const char* BO = "Boleto Bancário";
constexpr const char* NFCE = "NFC-e";
constexpr const char* PG = "Configurações Padrões>Gerais";
constexpr const char* PP = "Configurações Padrões>Cadastro de Produto";
constexpr const char* PC = "Configurações Padrões>Contábil / Imposto";
constexpr const char* RE = "Restaurante";
// The names after the bar are used elsewhere in code: Monta gives pnTouch a height of its own, and
// Dependentes switches both panels on and off.
constexpr const char* RET = "Restaurante|pnTouch";
constexpr const char* REC = "Restaurante|pnlRestComissoes";
constexpr auto UP = ui::CharCase::UpperCase;

// The rows are built once, on the first call. Their order decides the layout: Monta places the
// fields one below the other in this order, and a tab takes its position from the first row that
// names it. Carrega and Valores walk the same list, so fields on hidden tabs are loaded and saved
// like the others.
const std::vector<Def>& Defs() {
    static const std::vector<Def> d = {
        {V, "Mostrar Estoque na Venda", "CheckMostraEstoque", "MOSTRAR_ESTOQUE_VENDA", K::Flag},
        {V, "Saídas com Estoque Negativo", "CheckEstoqueNegativo", "SAIDAS_ESTOQUE_NEGATIVO", K::Flag},
        {V, "Senha p/Liberar e Excluir Venda ", "EdtSenhaExcVenda", "SENHA_EXCLUIR_VENDA", K::Segredo, {}, 0, UP},
        {V, "Conceder Desconto nos Itens da Venda", "CheckDescItem", "DESCONTO_ITEM_VENDA", K::Flag},
        {V, "Conceder Desconto no Total da Venda", "CheckDescVenda", "DESCONTO_TOTAL_VENDA", K::Flag},
        {V, "Desconto Máximo nas Vendas(%) ", "EdtDescMaximo", "DESCONTO_MAXIMO_VENDA", K::Dec},
        {V, "Tamanho Código Balança ", "ComboTamanho", "TAMANHO_CODIGO_BALANCA", K::Tamanho, {"4", "5", "6"}},
        {V, "Lançar cheques nas vendas", "CheckCheque", "LANCAR_CHEQUE_CAIXA", K::Flag},
        {V, "Alterar e Excluir as Parcelas (Frente de Loja)", "CheckParcelas", "ALTERAR_PARCELAS", K::Flag},
        {V, "Consulta de Produto Rápida nas Vendas", "CheckConsProdRapida", "CONS_PROD_RAPIDA_VENDAS", K::Flag},
        {V, "Mostrar a promocao dos produtos no frente", "CheckMostrarPromocao", "MOSTRAR_PROMOCAO_VENDAS", K::Flag},
        {V, "Mostrar somente os produtos com estoque no frente", "CheckProdEstoqueFrente", "MOSTRAR_SOMENTE_PROD_COM_EST", K::Flag},
        {V, "Quantidade Máxima nas Vendas ", "EdtQuantMaximo", "QUANT_MAXIMA_VENDAS", K::Val},
        {V, "Valor Unit. Máximo nas Vendas ", "EdtValorMaximo", "VALOR_MAXIMO_VENDAS", K::Val},
        {V, "Imprimir o Nome do Operador no Cupom Fiscal", "CheckOperador", "IMPRIMIR_NOME_OPERADOR", K::Flag},
        {V, "Iniciar Vendas com Forma de Pagamento", "CheckIniciarForma", "INICIAR_VENDAS_FORMA_PAGAMENTO", K::Flag},
        {V, "Consultar Produtos", "CheckConsultarProduto", "CONSULTAR_PRODUTO", K::Flag},
        {V, "Imprimir Serviço ECF", "CheckImprimirServico", "IMPRIMIR_SERVICO_ECF", K::Flag},
        {V, "Preço ou peso na etiqueta balança ", "ComboBalanca", "PRECO_PESO_BALANCA", K::Idx, {"Preço", "Peso"}},
        {R, "Dias Carência", "EdtCarencia", "DIAS_CARENCIA", K::Int},
        {R, "Dias Negativação", "EdtNegativo", "DIAS_NEGATIVACAO", K::Int},
        {R, "Juros por Atraso (%)", "EdtJuros", "JUROS_ATRASO", K::Dec},
        {R, "Atraso Máximo", "EdtAtrazoMaximo", "ATRASO_MAXIMO", K::Int},
        {R, "Mostrar o Código da Venda no Inicio do Recebimento", "CheckCodVenda", "CODVENDA_INICIO_REC", K::Flag},
        {R, "Manter a Data da Notinha no Recebimento por Conta", "CheckManterDataNotinha", "MANTER_DATA_NOTINHA", K::Flag},
        {R, "Peguntar se vai gerar nota pendente", "CheckPergunta", "PERGUNTA_PARCELA_PENDENTE", K::Flag},
        {R, "Incluir o Valor do Frete na Primeira Parcela", "CheckFrete", "INCLUIR_FRETE_PRIMEIRA_PARCELA", K::Flag},
        {R, "Habilitar Devolução no Recebimento", "CheckHabilitarDevolucao", "HABILITAR_DEVOLUCAO", K::Flag},
        {CE, "Imprimir Dados da Empresa no Cabeçalho dos Comprovantes", "CheckDadosEmp", "IMP_CABECALHO", K::Flag},
        {CE, "Linha no Final do Comprovante", "EdtLinhas", "LINHAS_FINAL", K::Int},
        {CE, "Tamanho do Comprovante", "RdgTamanho", "TAMANHO_COMPROVANTE", K::Letra, {"Bobina 89 x 60", "Razão"}},
        {CE, "Imprimir Recibo de Pagamento", "CheckRecibo", "IMP_RECIBO_PAGAMENTO", K::Flag},
        {CE, "Imprimir Dados do Convênio no Comprovante de Venda", "CheckDadosConvenio", "DADOS_CONVENIO_COMPROVANTE", K::Flag},
        {CE, "Imprimir Recibo de Pagamento na ECF", "CheckRecECF", "IMP_RECIBO_ECF", K::Flag},
        {CE, "Imprimir Parcelas Pendentes no Recibo", "CheckParcPendente", "IMPRIMIR_PARCELAS_PENDENTES", K::Flag},
        {CE, "Usar 2 linhas para impressão dos itens do comprovante", "Check2LinhasItens", "DUASLINHAS_ITENS_COMPROVANTE", K::Flag},
        {CE, "Imprimir Promissória", "CheckPromissoria", "IMPRIMIR_NOTA_PROMISSORIA", K::Flag},
        {CE, "Modelo Etiqueta Matricial", "RDGEtiqueta", "MODELO_ETIQUETA_MATRICIAL", K::Idx1, {"Modelo 1", "Modelo 2", "Modelo 3"}},
        {CE, "Número de vias", "EdtNumVias", "NUMERO_VIAS_COMPROVANTE", K::Int},
        {CE, "Tipo de Comprovante Vendas ", "ComboTipoComprovante", "TIPO_COMPROVANTE", K::Idx, {"Padrão", "Modelo 01"}},
        {E, "Data de início do estoque:", "EdtIniEstoque", "DATA_INICIO_ESTOQUE", K::Data},
        {E, "Local de Estoque (Vendas) ", "EdtCodLocal", "CODIGO_LOCAL_ESTOQUE_VENDAS", K::Int},
        {E, "Local de Estoque Origem", "EdtCodLocalOrigem", "DEFAULT_LOCAL_ORIGEM", K::Int},
        {E, "Local de Estoque Destino", "EdtCodLocalDestino", "DEFAULT_LOCAL_DESTINO", K::Int},
        {E, "Manter código do produto principal na replicação", "chkEstoqueProd", "REPLICA_COD_ESTOQUE", K::Flag},
        {CC, "Tipo de Documento para Lançamentos automáticos no Contas Corrente ", "cod_doc", "COD_DOC", K::Int},
        {CC, "Lançar automaticamente os cheques depositados no Contas Corrente", "CheckCC", "LANCAR_CHEQUES_CC", K::Flag},
        {CC, "Usar saldo concilidado no contas corrente", "CheckSaldoConciliado", "SALDO_CONCILIADO_CC", K::Flag},
        {NG, "Destacar nas observações a soma dos itens por CST", "CheckCSTNF", "SOMAR_POR_CST_NF", K::Flag},
        {NG, "Somar a quantidade dos itens", "CheckSomarQtdItens", "SOMAR_QTD_ITENS_NF", K::Flag},
        {NG, "Gerar Nota Fiscal nas Vendas", "CheckGerarNFVendas", "GERAR_NF_VENDAS", K::Flag},
        {NG, "Frete por Conta ", "RdgFrete", "TIPO_FRETE_NF", K::Idx, {"(1) Emitente", "(2) Destinatário"}},
        {NG, "Imprimir Fatura Nota Fiscal", "CheckFatura", "IMPRIMIR_FATURA_NOTA_FISCAL", K::Flag},
        {NG, "CFOP para vendas com cupom fiscal no Estado", "EdtCFOPCupomEstado", "CFOP_CUPOM_ESTADO", K::IntNull},
        {NG, "CFOP para vendas com cupom fiscal fora do Estado", "EdtCFOPCupomFora", "CFOP_CUPOM_FORA", K::IntNull},
        {NG, "Ativar Integração contábil", "ChkOnvio", "ATIVAONVIO", K::Flag},
        {NG, "Logo Marca", "EdtLogoMarcaDanfe", "CAMINHO_LOGOMARCA_DANFE", K::Trim, {}, 100},
        {NG, "Caminho Relatório", "EdtCaminhoRelatorio", "CAMINHO_RELATORIO_DANFE", K::Trim, {}, 100},
        {NG, "Índice Nota Fiscal", "ComboIndiceNota", "INDICE_NOTA_FISCAL", K::Idx1,
         {"Formulário 1 - Padrão", "Formulário 2 - Reduzido", "Formulário 3 - Sem CFOP", "Formulário 4 - Com Parcelas"}},
        {NG, "Modelo", "EdtCodModelo", "CODIFICACAO_FISCAL", K::Trim, {}, 2},
        {NG, "Série", "EdtSerieNotaFiscal", "SERIE_NF", K::TrimNull, {}, 3, UP},
        {NG, "Espécie", "EdtEspecie", "ESPECIE_NF", K::TrimNull, {}, 10, UP},
        {NG, "Marca", "EdtMarca", "MARCA_NF", K::TrimNull, {}, 10, UP},
        {NG, "Número Inicial", "EdtNumNFInicial", "NUMERO_INICIAL_NOTA_FISCAL", K::IntUm},
        {NG, "Tipo de Impressão ", "RdgTipoDanfe", "TIPO_IMPRESSAO_DANFE", K::Letra, {"Retrato", "Paisagem"}},
        {NG, "DANFE ", "RdgFormaEmissaoDanfe", "FORMA_EMISSAO_DANFE", K::Idx1, {"Normal", "Contingência", "SCAN", "DPEC", "FSDA"}},
        {NG, "Salvar Arquivos de Envio e Resposta", "CheckSalvarLogDanfe", "SALVAR_LOG_DANFE", K::Flag},
        {NG, "Ambiente ", "RdgAmbienteDanfe", "AMBIENTE_DANFE", K::Letra, {"Produção", "Homologação"}},
        {NA, "Pasta Logs", "EdtPathLogsDanfe", "CAMINHO_LOG_DANFE", K::Trim},
        {NA, "Pasta Danfes Cancelados", "EdtPastaCanceladasDanfe", "PASTA_CANCELADAS_DANFE", K::Trim},
        {NA, "Pasta Danfes Inutilizados", "EdtPastaInutilizadosDanfe", "PASTA_INUTILIZADAS_DANFE", K::Trim},
        {NA, "Pasta Danfes Transmitidos", "EdtPastaTransmitidosDanfe", "PASTA_TRANSMITIDAS_DANFE", K::Trim},
        {NA, "Pasta Arquivos PDF", "EdtPastaPDFDanfe", "CAMINHO_ARQUIVOS_PDF", K::Trim},
        {NA, "Pasta TXT Serviços :", "edtPastaTxtServ", "PASTA_TXT_SERV", K::Txt},
        {NC, "Caminho", "EdtCaminhoCertificado", "CAMINHO_CERTIFICADO", K::Trim, {}, 100},
        {NC, "Senha", "EdtSenhaCertificado", "SENHA_CERTIFICADO", K::Segredo, {}, 80},
        {NC, "Número de Série", "EdtNumeroSerieCertificado", "NUMERO_SERIE_CERTIFICADO", K::Txt, {}, 80},
        {NC, "UF da NF-e", "estado_nfe", "ESTADO_NFE", K::Uf,
         {"AC", "AL", "AM", "AP", "BA", "CE", "DF", "ES", "GO", "MA", "MG", "MS", "MT", "PA",
          "PB", "PE", "PI", "PR", "RJ", "RN", "RO", "RR", "RS", "SC", "SE", "SP", "TO"}},
        {NE, "Servidor SMTP", "EdtSmtpHost", "SERVIDOR_SMTP", K::Trim, {}, 100},
        {NE, "Porta", "EdtSmtpPort", "PORTA_SMTP", K::Trim, {}, 10},
        {NE, "Senha", "EdtSmtpPass", "SENHA_SMTP", K::Segredo, {}, 60},
        {NE, "Usuário", "EdtSmtpUser", "USUARIO_SMTP", K::Trim, {}, 80},
        {NE, "Assunto do email enviado", "EdtEmailAssunto", "ASSUNTO_EMAIL_DANFE", K::Txt, {}, 150},
        {NE, "Mensagem do Email", "MemoEmailMsg", "MENSAGEM_EMAIL_DANFE", K::Trim, {}, 200},
        {NE, "From", "EdtSMTPFrom", "FROM_SMTP", K::Trim, {}, 100, ui::CharCase::LowerCase},
        {NE, "Tipo Autenticação :", "cbbEmailTipo", "SMTP_CONEXAO_SEGURA", K::Conexao,
         {"Normal", "Com SSL", "Sem Autenticação", "Com TTLS"}},
        {NE, " Requer Autenticação :", "rbTipoEnvio", "TIPO_ENVIO_EMAIL", K::Idx, {"Sim", "Não"}},
        {BO, "Instruções", "MemoBoleto", "INSTRUCOES_BOLETO", K::BrancoNull, {}, 200},
        {BO, " Cedente Padrão Para Boletos ", "edtCodCedente", "COD_CEDENTE", K::Trim},
        {BO, "Extensão do arquivo remessa:", "edtEstRemessa", "EST_REMESSA", K::Txt, {}, 10, UP},
        {BO, "Pasta do arquivo Remessa:", "edtPastaRemessa", "PASTA_REMESSA", K::Txt, {}, 255},
        {BO, "Pasta do arquivo Retorno:", "edtPastaRetorno", "PASTA_RETORNOS", K::Txt, {}, 255},
        {NFCE, "Número Inicial", "NFCeNumero", "NFCE_NUMERO", K::Txt},
        {NFCE, "Série", "NFCeSerie", "NFCE_SERIE", K::Txt, {}, 3, UP},
        {NFCE, "Ambiente de Destino", "NFCeAmbiente", "NFCE_AMBIENTE", K::Idx, {"Produção", "Homologação"}},
        {NFCE, "ID Token :", "edtIDtoken", "NFCE_ID_TOKEN", K::Txt, {}, 10, UP},
        {NFCE, "Token :", "edtToken", "NFCE_TOKEN", K::Segredo, {}, 100, UP},
        {NFCE, " Tipo Frente Caixa ", "opTipoFrente", "NFCE_TIPO_FRENTE", K::Idx, {"Comércio", "Restaurante", "Postos de Combustíveis"}},
        {NFCE, "Pasta Danfes Cancelados", "NFCeCancelados", "NFCE_PASTA_CANCELADAS", K::Txt},
        {NFCE, "Pasta Danfes Inutilizados", "NFCeInutilizados", "NFCE_PASTA_INUTILIZADAS", K::Txt},
        {NFCE, "Pasta Danfes Transmitidos", "NFCeTransmitidos", "NFCE_PASTA_TRANSMITIDAS", K::Txt},
        {NFCE, "Pasta Arquivos PDF", "NFCePDF", "NFCE_PASTA_PDF", K::Txt},
        {PG, "Tipo de Venda Padrão Para Vendas a Prazo ", "EdtCodTVPrazo", "TIPO_VENDA_PADRAO_PRAZO", K::IntNull},
        {PG, "Cliente padrão para Vendas Caixa ", "cod_cli", "CLIENTE_PADRAO_VENDA", K::Int},
        {PG, "Tipo de Venda padrão para Vendas Caixa ", "EdtCodTPV", "TIPO_VENDA_PADRAO_VENDA", K::Int},
        {PG, "Tipo de Cobrança para as Parcelas Geradas ", "EdtcodCob", "CODIGO_COBRANCA", K::Int},
        {PP, " ICMS  (DENTRO DO ESTADO)", "edtIcmsD", "PADROES_ICMS_D", K::Txt},
        {PP, " CFOP  (DENTRO DO ESTADO)", "edtCfopD", "PADROES_CFOP_D", K::Txt},
        {PP, "CST (DENTRO DO ESTADO)", "edtCstD", "PADROES_CST_D", K::Txt},
        {PP, " ICMS  (FORA DO ESTADO)", "edtIcmsF", "PADROES_ICMS_F", K::Txt},
        {PP, " CFOP  (FORA DO ESTADO)", "edtCfopF", "PADROES_CFOP_F", K::Txt},
        {PP, "CST (FORA DO ESTADO)", "edtCstF", "PADROES_CST_F", K::Txt},
        {PC, "Lançamentos Contábeis", "CheckContabil", "LANC_CONTABIL", K::Flag},
        {PC, "Gerar Sintegra", "CheckSintegra", "GERAR_SINTEGRA", K::Flag},
        {PC, "Dif.entre Valor Contábil e Base de Cálculo nos Livros Fiscais ", "RdgIsentasOutrasLivros",
         "ISENTAS_OUTRAS_LIVROS_FISCAIS", K::Letra, {"Isentas", "Outras"}},
        {PC, "Pis (%) Saidas", "EdtAliqPis", "ALIQUOTA_PIS", K::Val},
        {PC, "Cofins (%) Saidas", "EdtAliqCofins", "ALIQUOTA_COFINS", K::Val},
        {PC, "IR (%) Saidas", "EdtAliqIR", "ALIQUOTA_IR", K::Val},
        {PC, "Contrib.Social (%) Saidas", "EdtAliqCSLL", "ALIQUOTA_CSLL", K::Val},
        {PC, "Outras (%) Saidas", "EdtAliqOutras", "ALIQUOTA_OUTRAS", K::Val},
        {PC, "Pis (%) Entradas", "edtPisEntrada", "PIS_ENTRADAS", K::Val},
        {PC, "Cofins (%) Entradas", "edtCofinsEntrada", "COFINS_ENTRADAS", K::Val},
        {PC, "IR (%) Entradas", "edtIREntrada", "IR_ENTRADAS", K::Val},
        {PC, "Contrib.Social (%) Entradas", "edtContSocialEntrada", "CONT_SOCIAL_ENTRADA", K::Val},
        {PC, "Outras (%) Entradas", "edtOutrasEntrada", "OUTRAS_ENTRADAS", K::Val},
        {RE, "Piscar Quadros pedidos após segundo tempo", "edtChkPiscar", "REST_PISCAR", K::Flag},
        {RET, "Tempo Restante Para Atraso:", "edtTempoAtrazo", "REST_ATRAZO", K::Hora},
        {RET, "Tempo Restante Para Piscar :", "edtTempoPiscar", "REST_ATRAZO_PISCA", K::Hora},
        {RET, "Cor Item  :", "edt_cor_it", "REST_COR_IT", K::Cor},
        {RET, "Atrasado:", "edt_cor_ia", "REST_COR_IA", K::Cor},
        {RET, "Pronto    :", "edt_cor_ip", "REST_COR_IP", K::Cor},
        {RET, "Pedido    :", "edt_cor_pt", "REST_COR_PT", K::Cor},
        {RET, "Atrasado:", "edt_cor_pa", "REST_COR_PA", K::Cor},
        {RET, "Pronto    :", "edt_cor_pp", "REST_COR_PP", K::Cor},
        {RE, "Imprimir Sem Consumo", "checkImpSemConsumo", "IMPRIMIR_SEMCONSUMO", K::Flag},
        {RE, " Utilizar Delivery? ", "rgDelivery", "DELIVERY", K::SimNao, {"Sim", "Não"}},
        {RE, " Tipo Modulo Bar ", "rgTipoBar", "REST_TIPO", K::RestTipo, {"Mesa", "Comanda", "Hotel"}},
        {RE, " Abrir Mesa/Comanda no Tablet? ", "rgMostraMesas", "REST_ABRIR_ANDROID", K::SimNao, {"Sim", "Não"}},
        {RE, "Restaurante Utiliza Comissão?", "chkRest_comissao", "REST_USA_COMISSAO", K::Flag},
        {REC, " Serviço Utilizado para Comissão: ", "edtRest_codpro", "REST_SERVICO", K::Txt},
        {REC, " Comissão % ", "edtRestComissao", "REST_COMISSAO", K::Val},
        {RE, "Código Verificador", "edtCodigoFicha", "CODIGO_FICHA", K::Ficha},
        {RE, " Controle de Limite ", "rgControlaLimite", "REST_LIMITECONSUMO", K::SimNao, {"Sim", "Não"}},
        {RE, "Valor Limite Padrão", "edtLimitePadrao", "REST_CONSUMOPADRAO", K::Val},
        {RE, "Taxa de Entrega R$ ", "edtTaxaEntrega", "DELIVERY_TAXA_ENTREGA", K::Val},
        {RE, "Utiliza Imagem Mobile ?", "rdbImgMobile", "USAIMGPROD", K::SimNaoPadrao, {"Sim", "Não"}},
        {RE, "Usar Senha de confirmação ao voltar para tela de Mesas/Comandas", "ChkUsarSenhaConf", "USASENHACONFAPP", K::Flag},
        {RE, "Senha : ", "EdtSenhaConf", "SENHACONFAPP", K::Segredo},
    };
    return d;
}

// A coded field: its name field, consult form and name check.
struct Codigo {
    // Must also be the name of a row in Defs(). Monta creates the button and the name field while
    // it lays out that row, and wires the lookup afterwards by finding them under these names.
    const char* campo;
    const char* botao;
    const char* nome;
    const char* consulta;  // class of the consult form
    // Passed on unchanged to the consult form when it is opened. It is not unique by itself: 4 and
    // 25 appear in more than one row, with different consult classes.
    int tag;
    // When false, F2 in the field opens nothing, but the key is still consumed; the "..." button
    // remains the way to the lookup.
    bool f2;
    // Empty for the payee, which has no simple code and name lookup. That emptiness is the test
    // used in Monta, PreencheNomes and SaiCodigo to keep it away from codigos_, where it has no
    // entry.
    const char* tabela;
    const char* colCodigo;
    const char* colNome;
    // Empty also means that an unknown code does not hold the user: SaiCodigo returns the focus to
    // the field only when there is a message.
    const char* mensagem;  // "" no message
    bool seleciona;        // the text selected with the focus back
    // For optional codes. PreencheNomes skips them when they are empty, and the lookup object gets
    // the same setting so that an empty field raises no message.
    bool soPreenchido;     // checked only when the code is not empty
};

// Built once and never changed afterwards, so the pointers that CodigoDe returns into this list
// stay valid for the life of the program.
const std::vector<Codigo>& Codigos() {
    static const std::vector<Codigo> c = {
        {"cod_cli", "BtnConsCli", "EdtNomeCli", "TFrmConsCli", 6, true, "cliente", "cod_cli", "nome_cli",
         "Cliente não Cadastrado", true, false},
        {"EdtCodTPV", "BtnCondTPV", "EdtNomeTPV", "TFrmConsTipoVenda", 1, true, "tipo_venda", "cod_tpv", "nome_tpv",
         "Tipo de Venda não Cadastrado", true, false},
        {"EdtCodTVPrazo", "BtnConsTVPrazo", "EdtNomeTVPrazo", "TFrmConsTipoVenda", 4, true, "tipo_venda", "cod_tpv",
         "nome_tpv", "Tipo de Venda não Cadastrado", false, true},
        {"EdtcodCob", "BtnConsCob", "EdtNomeCob", "TFrmConsTipoCobranca", 4, true, "tipo_cobranca", "cod_cob",
         "nome_cob", "Tipo de Cobrança não Cadastrada", true, false},
        {"cod_doc", "BtnConsTipodoc", "EdtNomeTipoDoc", "TFrmConsTipoDoc", 2, true, "tipo_documento", "cod_doc",
         "nome_doc", "Tipo de Documento não Cadastrado", true, false},
        {"EdtCodLocal", "BtnConsLocal", "EdtNomeLocal", "TFrmConsLocaisEstoque", 3, true, "locais_estoque", "codigo",
         "descricao", "Local de Estoque não Cadastrado", false, false},
        {"EdtCodLocalOrigem", "BtnConsLocalOrigem", "EdtNomeLocalOrigem", "TFrmConsLocaisEstoque", 9, true,
         "locais_estoque", "codigo", "descricao", "Local de Estoque não Cadastrado", false, false},
        {"EdtCodLocalDestino", "BtnConsLocalDestino", "EdtNomeLocalDestino", "TFrmConsLocaisEstoque", 10, true,
         "locais_estoque", "codigo", "descricao", "Local de Estoque não Cadastrado", false, false},
        {"edtIcmsD", "btnConsIcmsD", "edtDescIcmsD", "TFrmConsGRP", 24, false, "GRUPO_ICMS", "COD_GRP", "NOME_GRP", "",
         false, true},
        {"edtIcmsF", "btnConsIcmsF", "edtDescIcmsF", "TFrmConsGRP", 25, false, "GRUPO_ICMS", "COD_GRP", "NOME_GRP", "",
         false, true},
        {"edtCfopD", "btnConsCfopD", "edtDescCfopD", "TFrmConsCFOP", 25, false, "CFOP", "COD_CFO", "NOME_CFO", "",
         false, true},
        {"edtCfopF", "btnConsCfopF", "edtDescCfopF", "TFrmConsCFOP", 26, false, "CFOP", "COD_CFO", "NOME_CFO", "",
         false, true},
        {"edtRest_codpro", "btnRest_conspro", "edtRest_descpro", "TFrmConsProd", 103, false, "produto", "cod_pro",
         "NOME_PRO", "Serviço não encontrado não Cadastrado", false, false},
        {"edtCodCedente", "SpeedButton2", "edtDescricaoCedente", "TfrmConsSacado", 4, false, "", "", "", "", false, false},
    };
    return c;
}

// Returns null for a field that has no lookup, which is the normal case for most settings; callers
// test for it. The comparison is case-sensitive, so "EdtCodLocal" and "edtCodLocal" would be
// different fields.
const Codigo* CodigoDe(const std::string& campo) {
    for (const auto& c : Codigos())
        if (campo == c.campo) return &c;
    return nullptr;
}

// Shown in a secret's field when a value is stored: the value itself never is.
const std::string kGuardado = "\u2022\u2022\u2022\u2022\u2022\u2022\u2022\u2022";
// What the date field's Text gives while nothing has been typed: the mask keeps the slashes and
// leaves blanks for the digits. btnOKClick compares against it, so it has to change together with
// the mask set in Monta.
constexpr const char* kDataVazia = "  /  /    ";
// Colour shown for a column that is null or blank.
constexpr ui::TColor kCorInicial = ui::clWhite;

// Decides by the start of the name whether a choice field is a combo or a radio group:
// "ComboTamanho" gives a combo, "RdgFrete" a radio group. Uf and Cor fields are read straight as
// combos in Carrega and Valores, so their names must begin with one of these prefixes.
bool Combo(const std::string& nome) {
    for (const char* p : {"Combo", "cbb", "cmb", "estado_", "edt_cor_"})
        if (nome.rfind(p, 0) == 0) return true;
    return false;
}

std::string Apara(const std::string& s) { return platform::util::Trim(s); }

// Null and an empty text look the same from here on; cases that must tell them apart test the
// Value itself.
std::string Texto(const Value& v) { return v.IsNull() ? std::string() : v.AsString(); }

// Separates "nothing stored" from "not a number": null gives 0 and an unreadable text gives -1.
// For an Idx1 field, which subtracts 1, both end below zero and so show no entry; for an Idx
// field, a text such as "x" gives -1 and also shows none.
int InteiroDe(const Value& v) {
    if (v.IsNull()) return 0;
    int n = 0;
    return platform::sys::TryStrToInt(Apara(v.AsString()), n) ? n : -1;
}

// A colour name as it is stored in the column and offered in the colour combos.
struct NomeCor {
    const char* nome;
    ui::TColor cor;
};
// Values have blue in the high byte and red in the low one, as clRed 0x0000FF and clBlue 0xFF0000
// show. The same list fills the colour combos and translates in both directions, so a name added
// here becomes selectable and readable at once.
const std::vector<NomeCor>& Cores() {
    static const std::vector<NomeCor> c = {
        {"clBlack", 0x000000},  {"clMaroon", 0x000080}, {"clGreen", 0x008000},  {"clOlive", 0x008080},
        {"clNavy", 0x800000},   {"clPurple", 0x800080}, {"clTeal", 0x808000},   {"clGray", 0x808080},
        {"clSilver", 0xC0C0C0}, {"clRed", 0x0000FF},    {"clLime", 0x00FF00},   {"clYellow", 0x00FFFF},
        {"clBlue", 0xFF0000},   {"clFuchsia", 0xFF00FF}, {"clAqua", 0xFFFF00},  {"clWhite", 0xFFFFFF},
        {"clMoneyGreen", 0xC0DCC0}, {"clSkyBlue", 0xF0CAA6}, {"clCream", 0xF0FBFF}, {"clMedGray", 0xA4A0A0},
    };
    return c;
}

}  // namespace

// Prefers the name, and otherwise writes "$" and eight hexadecimal digits: 0x0000FF gives "clRed",
// 0x123456 gives "$00123456". TextoParaCor reads both forms back to the same colour.
std::string CorParaTexto(ui::TColor cor) {
    for (const auto& c : Cores())
        if (c.cor == cor) return c.nome;
    char buf[16];
    std::snprintf(buf, sizeof buf, "$%08X", static_cast<unsigned>(cor));
    return buf;
}

// Accepts a colour name in either case, "$" with hexadecimal digits, or a decimal number. cor is
// written only on success, so on false the caller still has the value it passed in. As Valores
// passes the result through CorParaTexto, a typed "255" is 0x0000FF and is stored as "clRed".
bool TextoParaCor(const std::string& texto, ui::TColor& cor) {
    const std::string t = Apara(texto);
    for (const auto& c : Cores())
        if (platform::util::UpperCase(t) == platform::util::UpperCase(c.nome)) {
            cor = c.cor;
            return true;
        }
    if (t.size() > 1 && t[0] == '$') {
        char* fim = nullptr;
        const unsigned long v = std::strtoul(t.c_str() + 1, &fim, 16);
        // strtoul stops at the first character it cannot use, so anything left over means the text
        // is not pure hexadecimal. Nine characters are "$" plus eight digits, the most that fits
        // in 32 bits.
        if (*fim || t.size() > 9) return false;
        cor = static_cast<ui::TColor>(v);
        return true;
    }
    std::int64_t n = 0;
    // Limits the decimal form to the same 32 bits; the parse uses 64 bits so that values above the
    // signed 32-bit range, such as 4294967295, can be read before the check.
    if (!platform::sys::TryStrToInt64(t, n) || n < 0 || n > 0xFFFFFFFFLL) return false;
    cor = static_cast<ui::TColor>(n);
    return true;
}

// Only builds and wires the window; the record is read in FormShow. The service works on the same
// database as the context.
TFrmConfiguracoes::TFrmConfiguracoes(ui::Component* owner, const ContextoForms& cx)
    : TForm(owner), cx_(cx), service_(cx.Db()) {
    SetName("FrmConfiguracoes");
    SetCaption("Configurações");
    SetClientSize(780, 600);
    // Lets the form see each key before the focused control does, which the Escape and F2 handling
    // below depends on.
    SetKeyPreview(true);
    OpenDialog1 = new ui::OpenDialog(this);
    Monta();
    OnShow = [this](ui::Component&) { FormShow(); };
    // The form frees itself on closing, so whoever opened it must not keep using the pointer after
    // that.
    OnClose = [](ui::Component&, ui::CloseAction& a) { a = ui::CloseAction::Free; };
    OnKeyDown = [this](ui::Component&, ui::Word& k, ui::ShiftState) {
        if (k == ui::VK_ESCAPE) {
            // Clearing the key keeps the focused control from handling it as well.
            k = 0;
            Close();
        } else if (k == ui::VK_F2 && ActiveControl()) {
            // F2 opens the lookup only of the fields the table gives it to.
            const Codigo* c = CodigoDe(ActiveControl()->Name());
            if (c) {
                k = 0;
                // The key has already been cleared, so in a coded field with f2 off F2 does
                // nothing at all. In fields without a lookup it goes on to the control untouched.
                if (c->f2) Consulta(c->campo);
            }
        }
    };
    Criado();
}

// Looks up a control registered by Monta, null when the name is unknown. The map holds plain
// pointers and owns nothing: the controls belong to the form, which is passed as owner when they
// are created.
ui::Control* TFrmConfiguracoes::Campo(const std::string& nome) const {
    auto it = campos_.find(nome);
    return it == campos_.end() ? nullptr : it->second;
}

// Works in stages whose order matters: the fields of Defs() first, then the buttons and extras
// that position themselves beside those fields, then the hiding of pages, and last the events and
// lookups, which need the controls to be registered already. Called once, from the constructor.
void TFrmConfiguracoes::Monta() {
    Paginas = new ui::PageControl(this);
    Paginas->SetName("Paginas");
    Paginas->SetParent(this);
    Paginas->SetBounds(0, 0, 780, 550);
    // Containers by path, with the next free place in each.
    struct Lugar {
        // c is the container, x and y the top left corner of the next field in it. A std::map
        // keeps references to its entries valid while others are added, which is why the code can
        // hold a Lugar& across further calls to lugar().
        ui::Control* c;
        int x = 8, y = 8;
    };
    std::map<std::string, Lugar> lugares;
    std::map<std::string, ui::PageControl*> internas;
    // Gives the control its name and makes it reachable through Campo(). A repeated name would
    // replace the earlier control in the map.
    auto registra = [this](ui::Control* c, const char* nome) {
        c->SetName(nome);
        campos_[nome] = c;
    };
    // Returns the container for a path and creates what is missing on the way.
    // "Restaurante|pnTouch" first resolves "Restaurante" by calling itself, then puts a panel on
    // that page; "Nota Fiscal (NFe)>Geral" makes the outer tab, one inner page control and the
    // inner tab. It is a std::function because a lambda held in auto could not call itself by name
    // here.
    std::function<Lugar&(const std::string&)> lugar = [&](const std::string& caminho) -> Lugar& {
        auto it = lugares.find(caminho);
        if (it != lugares.end()) return it->second;
        const auto barra = caminho.find('|');
        if (barra != std::string::npos) {
            Lugar& pai = lugar(caminho.substr(0, barra));
            auto* p = new ui::Panel(this);
            registra(p, caminho.substr(barra + 1).c_str());
            p->SetParent(pai.c);
            const int altura = caminho.substr(barra + 1) == "pnTouch" ? 230 : 100;
            // A panel that would pass the bottom of the page starts a new column 370 pixels to the
            // right. Since pai is a reference, the fields that follow on the page continue in that
            // column as well.
            if (pai.y + altura > 470) pai = Lugar{pai.c, pai.x + 370, 8};
            p->SetBounds(pai.x, pai.y, 360, altura);
            // Reserves the panel's space on the page, so the next field outside the panel is
            // placed below it.
            pai.y += altura + 6;
            return lugares.emplace(caminho, Lugar{p, 4, 4}).first->second;
        }
        const auto sep = caminho.find('>');
        const std::string aba = caminho.substr(0, sep);
        ui::TabSheet* folha = nullptr;
        // Looks for the tab by caption, since several paths share one: "Nota Fiscal (NFe)" is the
        // outer tab of four of them.
        for (int i = 0; i < Paginas->PageCount(); ++i)
            if (Paginas->Pages(i).Caption() == aba) folha = &Paginas->Pages(i);
        if (!folha) {
            folha = new ui::TabSheet(*Paginas);
            folha->SetCaption(aba);
        }
        // Without ">" the tab itself is the container; npos also made the substr above return the
        // whole path.
        if (sep == std::string::npos) return lugares.emplace(caminho, Lugar{folha}).first->second;
        // Reference into the map, so the page control created below is remembered for the next
        // inner tab of the same outer tab.
        auto*& interna = internas[aba];
        if (!interna) {
            interna = new ui::PageControl(this);
            interna->SetParent(folha);
            interna->SetBounds(0, 0, 770, 515);
        }
        auto* sub = new ui::TabSheet(*interna);
        sub->SetCaption(caminho.substr(sep + 1));
        return lugares.emplace(caminho, Lugar{sub}).first->second;
    };
    // Shared by the "..." buttons of the coded fields and the chooser buttons; the caller sets
    // OnClick on the returned button.
    auto botao = [&](ui::Control* pai, const char* nome, const char* texto, int x, int y, int w) {
        auto* b = new ui::Button(this);
        registra(b, nome);
        b->SetParent(pai);
        b->SetCaption(texto);
        b->SetBounds(x, y, w, 24);
        return b;
    };

    for (const Def& d : Defs()) {
        Lugar& l = lugar(d.aba);
        const bool painel = std::string(d.aba).find('|') != std::string::npos;
        const int largura = painel ? 350 : 360;
        const Codigo* cod = CodigoDe(d.nome);
        // Height a field takes up in the column: 46 is a label of 18 plus a control of 24 and a
        // gap. The cases below change it for check boxes, radio groups and memos.
        int altura = 46;
        ui::Control* c = nullptr;
        switch (d.k) {
        case K::Flag: {
            auto* b = new ui::CheckBox(this);
            b->SetCaption(d.rotulo);
            c = b;
            altura = 26;
            break;
        }
        case K::Idx: case K::Idx1: case K::Letra: case K::Tamanho: case K::Uf: case K::Conexao:
        case K::SimNao: case K::SimNaoPadrao: case K::RestTipo: case K::Cor:
            if (Combo(d.nome)) {
                auto* b = new common::TComboBox(this);
                // A colour can also be typed, for values that have no name; the other combos only
                // take an entry from their list.
                b->SetStyle(d.k == K::Cor ? ui::ComboStyle::DropDown : ui::ComboStyle::DropDownList);
                if (d.k == K::Cor)
                    for (const auto& cor : Cores()) b->Items().Add(cor.nome);
                for (const char* o : d.op) b->Items().Add(o);
                c = b;
            } else {
                auto* g = new ui::RadioGroup(this);
                g->SetCaption(d.rotulo);
                // Up to three options get one column each. Beyond that they wrap into rows of
                // three, so the five of RdgFormaEmissaoDanfe take two rows, which is what the
                // greater height below is for.
                g->SetColumns(static_cast<int>(d.op.size()) > 3 ? 3 : static_cast<int>(d.op.size()));
                for (const char* o : d.op) g->Items().Add(o);
                c = g;
                altura = d.op.size() > 3 ? 84 : 60;
            }
            break;
        case K::Data: {
            auto* m = new common::TMaskEdit(this);
            // The 1 in the second part keeps the slashes in Text, which both the comparison with
            // kDataVazia and StrToDate in Valores rely on.
            m->SetEditMask("00/00/0000;1;_");
            c = m;
            break;
        }
        case K::Hora: {
            auto* p = new ui::DateTimePicker(this);
            p->SetKind(ui::DateTimeKind::Time);
            c = p;
            break;
        }
        case K::Dec: case K::Val: {
            auto* e = new common::TCurrencyEdit(this);
            // The number of places follows the way the column is kept: two for the floating point
            // kind and four for the currency kind.
            e->SetDecimalPlaces(d.k == K::Dec ? 2 : 4);
            c = e;
            break;
        }
        default:
            // The remaining kinds are text. Only the name tells a memo from a single-line edit,
            // and the height of 80 set here is used further down as the mark of a memo.
            if (std::string(d.nome).rfind("Memo", 0) == 0) {
                auto* m = new common::TMemo(this);
                if (d.max) m->SetMaxLength(d.max);
                m->SetCharCase(d.cc);
                c = m;
                altura = 80;
            } else {
                auto* e = new common::TEdit(this);
                if (d.max) e->SetMaxLength(d.max);
                e->SetCharCase(d.cc);
                if (d.k == K::Segredo) e->SetPasswordChar(U'*');
                if (d.k == K::Ficha) e->SetReadOnly(true);
                c = e;
            }
        }
        // On a tab page a field that would pass y = 470 moves to the top of the next column. Check
        // boxes take 26 each from y = 8: the 17th ends at 450, the 18th would end at 476 and so
        // begins a new column.
        if (l.y + altura > (painel ? 230 : 470)) {
            l.x += painel ? 0 : 370;
            l.y = 8;
        }
        registra(c, d.nome);
        c->SetParent(l.c);
        // Check boxes and radio groups carry their own caption; the others get a label above and
        // sit 18 pixels lower.
        const bool comRotulo = d.k != K::Flag && !dynamic_cast<ui::RadioGroup*>(c);
        if (comRotulo) common::CriaRotulo(this, l.c, d.rotulo, l.x, l.y, largura);
        const int y = comRotulo ? l.y + 18 : l.y;
        // A coded field stays narrow to leave room for its button and name. On a page 360 wide,
        // the code takes 80, the button goes from 84 to 110 and the name fills from 114 to 360.
        const int w = cod ? 80 : (d.k == K::Flag || !comRotulo ? largura : (altura == 80 ? largura : 240));
        c->SetBounds(l.x, y, w, comRotulo ? (altura == 80 ? 56 : 24) : altura - 4);
        if (cod) {
            // The field name is captured by value as a string, because the handler runs long after
            // this loop has ended.
            botao(l.c, cod->botao, "...", l.x + 84, y, 26)->OnClick = [this, campo = std::string(cod->campo)](
                                                                          ui::Component&) { Consulta(campo); };
            auto* n = new common::TEdit(this);
            registra(n, cod->nome);
            n->SetParent(l.c);
            n->SetReadOnly(true);
            // The name is display only, so Tab goes past it to the next field that can be filled
            // in.
            n->SetTabStop(false);
            n->SetBounds(l.x + 114, y, largura - 114, 24);
        }
        l.y += altura;
    }

    // The chooser buttons beside their fields.
    auto ao_lado = [&](const char* campo, const char* nome, const char* texto, int w = 90) {
        ui::Control* c = Campo(campo);
        return botao(c->Parent(), nome, texto, c->Left() + c->Width() + 4, c->Top(), w);
    };
    ao_lado("EdtCaminhoCertificado", "Button1", "Carregar")->OnClick = [this](ui::Component&) {
        OpenDialog1->SetTitle("Selecione o Certificado");
        OpenDialog1->SetDefaultExt("*.pfx");
        OpenDialog1->SetFilter("Arquivos PFX (*.pfx)|*.pfx|Todos os Arquivos (*.*)|*.*");
        OpenDialog1->SetInitialDir(platform::sys::ProgramFolder());
        // Cancelling the dialog leaves the path already in the field untouched. The choice reaches
        // the database only with OK.
        if (OpenDialog1->Execute()) C<common::TEdit>("EdtCaminhoCertificado").SetText(OpenDialog1->FileName());
    };
    ao_lado("EdtLogoMarcaDanfe", "sbtnPathSalvar", "...")->OnClick = [this](ui::Component&) {
        OpenDialog1->SetTitle("Selecione o Logo");
        OpenDialog1->SetDefaultExt("*.bmp");
        OpenDialog1->SetFilter("Arquivos BMP (*.bmp)|*.bmp|Todos os Arquivos (*.*)|*.*");
        OpenDialog1->SetInitialDir(platform::sys::ProgramFolder());
        if (OpenDialog1->Execute()) C<common::TEdit>("EdtLogoMarcaDanfe").SetText(OpenDialog1->FileName());
    };
    ao_lado("EdtCaminhoRelatorio", "SpeedButton1", "...")->OnClick = [this](ui::Component&) {
        OpenDialog1->SetTitle("Selecione o Relatório");
        OpenDialog1->SetDefaultExt("*.fr3");
        OpenDialog1->SetFilter("Arquivos Relatórios (*.fr3)|*.fr3");
        OpenDialog1->SetInitialDir(platform::sys::ProgramFolder());
        if (OpenDialog1->Execute()) C<common::TEdit>("EdtCaminhoRelatorio").SetText(OpenDialog1->FileName());
    };
    // The certificate chosen in the station's store (the certificates the password typed opens): its serial number.
    ao_lado("EdtNumeroSerieCertificado", "Button2", "Carregar")->OnClick = [this](ui::Component&) {
        // The field holds either a password just typed, which is used as it is, or the
        // placeholder, in which case the stored one is opened from the record read at FormShow.
        // This lets a new password be tried before it is saved.
        std::string senha = C<common::TEdit>("EdtSenhaCertificado").Text();
        try {
            if (senha == kGuardado)
                senha = ConfiguracoesService::AbreSegredo("SENHA_CERTIFICADO", cx_.CodEmp(),
                                                          Texto(lido_["SENHA_CERTIFICADO"]));
            const std::string serie =
                common::SelecionarCertificado(this, platform::sys::ProgramFolder() + "Certificados/", senha);
            // An empty result means that nothing was chosen, and the serial number in the field is
            // kept.
            if (!serie.empty()) C<common::TEdit>("EdtNumeroSerieCertificado").SetText(serie);
        } catch (const std::exception& e) {
            ui::MessageBox(e.what(), "Aviso", ui::MB_OK | ui::MB_ICONWARNING);
        }
    };
    ao_lado("ComboIndiceNota", "sBitBtn1", "Carregar caminho padrão", 170)->OnClick = [this](ui::Component&) {
        // The default button is No, so pressing Enter by reflex does not overwrite the paths
        // already filled in.
        if (ui::MessageBox("Deseja carregar o caminho padrão?", "Atenção",
                           ui::MB_YESNO | ui::MB_ICONQUESTION | ui::MB_DEFBUTTON2) == ui::IDYES)
            CarregaCaminhoPadrao();
    };
    // The latest customer sheets (no menu row of its own: built here).
    ao_lado("edtCodigoFicha", "btnCVFicha", "Consultar Código")->OnClick = [this](ui::Component&) {
        try {
            // A local object shown modally: it is destroyed at the end of the block, and an error
            // while building or showing it ends in the message below instead of leaving the
            // handler.
            sales::TFrmConsFicha f(this, cx_.Db(), cx_.CodEmp());
            f.ShowModal();
        } catch (const std::exception& e) {
            ui::MessageBox(e.what(), "Aviso", ui::MB_OK | ui::MB_ICONWARNING);
        }
    };
    // The printer of 80-column reports, kept on this station.
    {
        // Comes after the fields, so the combo lands under the last one of that page. It has no
        // row in Defs(), hence Carrega and Valores do not touch it: FormShow fills it and
        // btnOKClick writes it to the ini file.
        Lugar& l = lugar(PG);
        common::CriaRotulo(this, l.c, "Impressora padrão para relatorio 80 Colunas", l.x, l.y, 360);
        auto* p = new common::TComboBox(this);
        registra(p, "cmbImpressoraRel80");
        p->SetParent(l.c);
        p->SetStyle(ui::ComboStyle::DropDownList);
        p->SetBounds(l.x, l.y + 18, 360, 24);
    }
    // The label samples of the three matrix models.
    {
        // The three samples share the same place beside the radio group; Dependentes shows the one
        // that matches the chosen model, and so they start hidden.
        ui::Control* g = Campo("RDGEtiqueta");
        const std::vector<std::vector<const char*>> textos = {
            {"Cod. ", "000001", "Descrição do Produto"}, {"Cod. ", "000001", "R$ 35,00"},
            {"Descrição do Produto", "00631                 1,50"}};
        for (int i = 0; i < 3; ++i) {
            auto* p = new ui::Panel(this);
            registra(p, ("PanelModelo" + std::to_string(i + 1)).c_str());
            p->SetParent(g->Parent());
            p->SetBounds(g->Left() + g->Width() + 8, g->Top(), 200, 80);
            common::CriaRotulo(this, p, cx_.RazaoEmp(), 4, 2, 190);
            int y = 20;
            for (const char* t : textos[static_cast<std::size_t>(i)]) {
                common::CriaRotulo(this, p, t, 4, y, 190);
                y += 18;
            }
            p->SetVisible(false);
        }
    }
    // The page is only hidden. Its controls still exist, are loaded by Carrega and written back by
    // Valores, so the stored values survive a save.
    for (int i = 0; i < Paginas->PageCount(); ++i)
        if (Paginas->Pages(i).Caption() == NFCE) Paginas->Pages(i).SetTabVisible(false);
    // Same treatment for two inner pages, found by rebuilding the path "tab>inner tab" and
    // comparing it with the constants.
    for (const char* interna : {NA, NE})
        for (auto& [aba, pag] : internas)
            for (int i = 0; i < pag->PageCount(); ++i)
                if (aba + ">" + pag->Pages(i).Caption() == interna) pag->Pages(i).SetTabVisible(false);

    btnOK = new ui::Button(this);
    btnOK->SetName("btnOK");
    btnOK->SetParent(this);
    btnOK->SetCaption("&OK");
    btnOK->SetBounds(580, 560, 90, 30);
    btnOK->OnClick = [this](ui::Component&) { btnOKClick(); };
    btnCancelar = new ui::Button(this);
    btnCancelar->SetName("btnCancelar");
    btnCancelar->SetParent(this);
    btnCancelar->SetCaption("&Cancelar");
    btnCancelar->SetBounds(680, 560, 90, 30);
    btnCancelar->OnClick = [this](ui::Component&) { Close(); };

    // Code and number fields take digits, Backspace and Enter only.
    for (const char* n : {"edtCstD", "edtCstF", "EdtCarencia", "EdtNegativo", "EdtAtrazoMaximo", "EdtNumNFInicial",
                          "NFCeNumero"})
        Campo(n)->OnKeyPress = [](ui::Component&, char32_t& k) {
            if (!(k >= U'0' && k <= U'9') && k != 8 && k != 13) k = 0;
        };
    // db is a reference to the context's database. The lambdas below capture it as a reference to
    // that object, which outlives this method.
    auto& db = cx_.Db();
    // Gives each coded field its lookup object. The payee has no table and is left out of
    // codigos_, but like the others it gets the OnExit handler at the end of the loop.
    for (const auto& c : Codigos()) {
        const std::string n = c.campo;
        if (*c.tabela) {
            common::DefinicaoCampoCodigo d;
            auto busca = common::MantendoCodigo(common::BuscaNaTabela(db, c.tabela, c.colCodigo, c.colNome));
            if (std::string(c.tabela) == "locais_estoque")
                d.busca = [busca](const std::string& codigo) {
                    auto a = busca(codigo);
                    // Removes the blanks around the name of a stock location before it is shown;
                    // the other tables give their names unchanged.
                    if (a) a->nome = Apara(a->nome);
                    return a;
                };
            else
                d.busca = busca;
            d.mensagem = c.mensagem;
            d.vazioSemMensagem = c.soPreenchido;
            d.volta = [](ui::Control&) {};  // SaiCodigo shows the field's page, then focuses it
            // Drops the leading "T" of the class name: "TFrmConsCFOP" becomes "FrmConsCFOP", the
            // form compared in the lines that follow.
            d.consulta = std::string(c.consulta).substr(1);
            d.tag = c.tag;
            // Three consult forms are created directly through their factory functions with this
            // database. The rest are opened by class name through AbreForm, so a new lookup needs
            // no code here if its class can be opened that way.
            if (d.consulta == "FrmConsGRP") d.criaConsulta = [&banco = db] { return stock::CriaTFrmConsGRP(nullptr, banco); };
            else if (d.consulta == "FrmConsLocaisEstoque")
                d.criaConsulta = [&banco = db] { return stock::CriaTFrmConsLocaisEstoque(nullptr, banco); };
            else if (d.consulta == "FrmConsCFOP") d.criaConsulta = [&banco = db] { return purchases::CriaTFrmConsCFOP(nullptr, banco); };
            else
                d.abreConsulta = [classe = std::string(c.consulta), tag = c.tag] {
                    AberturaForm a;
                    a.classe = classe;
                    a.modo = Modo::Modal;
                    a.tag = tag;
                    a.titulo = classe;
                    AbreForm(a);
                };
            // After a customer has been chosen the focus moves on to the sale type, the next code
            // to be filled in.
            if (n == "cod_cli") d.focoAposConsulta = Campo("EdtCodTPV");
            // The map owns the lookup object, while the two edits and the button stay owned by the
            // form. The object refers to them, so they must already have been created by the field
            // loop.
            codigos_[n] = std::make_unique<common::CampoCodigo>(C<common::TEdit>(n), C<common::TEdit>(c.nome), std::move(d),
                                                                Campo(c.botao));
        }
        // n is copied into the handler, as the loop variable is gone by the time the field is
        // left.
        Campo(n)->OnExit = [this, n](ui::Component&) { SaiCodigo(n); };
    }

    Campo("CheckRecibo")->OnClick = [this](ui::Component&) { Dependentes(); };
    Campo("CheckParcPendente")->OnClick = [this](ui::Component&) { Dependentes(); };
    Campo("RDGEtiqueta")->OnClick = [this](ui::Component&) { Dependentes(); };
    Campo("edtChkPiscar")->OnClick = [this](ui::Component&) { Dependentes(); };
    Campo("chkRest_comissao")->OnClick = [this](ui::Component&) { Dependentes(); };
    Campo("ChkUsarSenhaConf")->OnClick = [this](ui::Component&) { Dependentes(); };
}

// Brings a field into view before focusing it, for messages about a field on another page. nome
// must be one registered by Monta.
void TFrmConfiguracoes::Foca(const std::string& nome) {
    ui::Control* c = Campo(nome);
    std::vector<ui::TabSheet*> folhas;
    for (ui::Control* p = c; p; p = p->Parent())
        if (auto* t = dynamic_cast<ui::TabSheet*>(p)) folhas.insert(folhas.begin(), t);
    for (auto* t : folhas)
        for (ui::Control* p = t->Parent(); p; p = p->Parent())
            if (auto* pc = dynamic_cast<ui::PageControl*>(p)) {
                // Each page is activated in its own page control, outer before inner. For a field
                // of "Nota Fiscal (NFe)>Geral" that is the outer tab, then "Geral".
                pc->SetActivePage(t);
                break;
            }
    // A disabled or hidden control cannot take the focus, and asking for it would be an error.
    if (c->CanFocus()) c->SetFocus();
}

// Brings the controls that depend on others up to date. It reads the current state of the controls
// and nothing else, so it can be called at any time after Monta: on each click of the controls
// wired to it, and once in FormShow after loading.
void TFrmConfiguracoes::Dependentes() {
    auto& recibo = C<ui::CheckBox>("CheckRecibo");
    auto& ecf = C<ui::CheckBox>("CheckRecECF");
    // The ECF receipt makes no sense without the receipt, so it is cleared as well as disabled;
    // otherwise Valores, which ignores whether a control is enabled, would still save it as "S".
    if (!recibo.Checked()) ecf.SetChecked(false);
    ecf.SetEnabled(recibo.Checked());
    const int modelo = C<ui::RadioGroup>("RDGEtiqueta").ItemIndex();
    // With no model chosen the index is -1 and none of the samples is shown.
    for (int i = 0; i < 3; ++i) Campo("PanelModelo" + std::to_string(i + 1))->SetVisible(modelo == i);
    // Disabling a panel blocks its fields for the user but does not clear them: the times, colours
    // and commission values are still saved as they stand.
    Campo("pnTouch")->SetEnabled(C<ui::CheckBox>("edtChkPiscar").Checked());
    Campo("pnlRestComissoes")->SetEnabled(C<ui::CheckBox>("chkRest_comissao").Checked());
    Campo("EdtSenhaConf")->SetEnabled(C<ui::CheckBox>("ChkUsarSenhaConf").Checked());
}

// The order matters: the record is loaded first, then the names are looked up from the codes now
// in the fields, then the dependent controls follow the boxes just set.
void TFrmConfiguracoes::FormShow() {
    auto& t = cx_.Transacao();
    // Work pending in the shared transaction is committed, not discarded, before this window
    // starts its own reading.
    if (t.InTransaction()) t.Commit();
    auto& impressoras = C<common::TComboBox>("cmbImpressoraRel80");
    impressoras.Items().Clear();
    for (const auto& p : platform::report::availablePrinters()) impressoras.Items().Add(p);
    // IndexOf gives -1 when the printer kept in the ini file is not among those of this station,
    // and the combo then shows no selection.
    impressoras.SetItemIndex(impressoras.Items().IndexOf(LeIni("dovuzazodav.ini", "ConfiguracaoLocal", "IMPRESSORA_REL")));
    try {
        // existia tells whether the company already has a record, and btnOKClick passes it on to
        // the service when saving.
        existia = service_.Le(cx_.CodEmp(), lido_);
    } catch (const std::exception& e) {
        // After a failed read the window still opens, with lido_ empty so that each field shows
        // what it shows for a null column.
        existia = false;
        lido_.clear();
        ui::MessageBox(std::string("Erro ao ler as Configurações: ") + e.what(), "Aviso", ui::MB_OK | ui::MB_ICONWARNING);
    }
    Carrega(lido_);
    // The credit-sale type and the payee are checked as if left; the rest only named.
    SaiCodigo("EdtCodTVPrazo");
    BuscaCedente();
    PreencheNomes();
    Dependentes();
    // The check of the credit-sale type above may have switched pages through Foca, so the first
    // page is selected last.
    Paginas->SetActivePageIndex(0);
}

// The reverse of Valores: each kind decides what a null, blank or unexpected value looks like on
// the screen. It takes the record as a parameter, and a column absent from it counts as null.
void TFrmConfiguracoes::Carrega(const LinhaParametros& linha) {
    auto valor = [&linha](const char* coluna) {
        auto it = linha.find(coluna);
        return it == linha.end() ? Value::Null() : it->second;
    };
    auto escolhe = [this](const char* nome, int i) {
        if (auto* g = dynamic_cast<ui::RadioGroup*>(Campo(nome))) {
            // An index outside the list becomes "no entry", so a stored 7 in a list of two leaves
            // the field unselected.
            g->SetItemIndex(i >= 0 && i < g->Items().Count() ? i : -1);
        } else {
            auto& b = C<ui::ComboBox>(nome);
            b.SetItemIndex(i >= 0 && i < b.Items().Count() ? i : -1);
        }
    };
    for (const Def& d : Defs()) {
        const Value v = valor(d.coluna);
        const std::string s = Texto(v);
        const std::string a = Apara(s);
        switch (d.k) {
        // Only "S" ticks the box; null, "N" and anything else leave it clear, and the next save
        // writes "N".
        case K::Flag: C<ui::CheckBox>(d.nome).SetChecked(a == "S"); break;
        case K::Int: case K::IntNull: case K::IntUm: case K::Txt: case K::Trim: case K::TrimNull:
        case K::BrancoNull: case K::Ficha:
            if (auto* m = dynamic_cast<ui::Memo*>(Campo(d.nome))) m->SetText(s);
            else C<common::TEdit>(d.nome).SetText(s);
            break;
        case K::Dec: C<common::TCurrencyEdit>(d.nome).SetValue(v.IsNull() ? 0.0 : v.AsFloat()); break;
        case K::Val:
            C<common::TCurrencyEdit>(d.nome).SetValue(v.IsNull() ? 0.0 : v.AsCurrency().ToDouble());
            break;
        case K::Data:
            C<common::TMaskEdit>(d.nome).SetText(v.IsNull() ? std::string() : platform::sys::FormatDateTime("dd/mm/yyyy", v.AsDateTime()));
            break;
        case K::Hora:
            C<ui::DateTimePicker>(d.nome).SetTime(v.IsNull() ? 0.0 : v.AsDateTime());
            break;
        case K::Cor: {
            ui::TColor cor = kCorInicial;
            if (!a.empty() && !TextoParaCor(a, cor)) cor = kCorInicial;
            // A stored text is shown as it is, even when it is not a known colour. In that case
            // the save is refused until it is corrected, since Valores cannot convert it.
            C<ui::ComboBox>(d.nome).SetText(a.empty() ? CorParaTexto(kCorInicial) : a);
            break;
        }
        // Null shows the first entry, whereas a text that is not a number shows none.
        case K::Idx: escolhe(d.nome, v.IsNull() ? 0 : InteiroDe(v)); break;
        case K::Idx1: escolhe(d.nome, InteiroDe(v) - 1); break;
        case K::Letra: {
            const std::string primeira = std::string(d.op[0]).substr(0, 1);
            // Only the first entry's letter is compared; everything else, null included, selects
            // the second. For {"Bobina 89 x 60", "Razão"}, "B" gives entry 0, while "R" and null
            // give entry 1. The comparison uses a single byte, so the entries need unaccented and
            // different first letters.
            escolhe(d.nome, a.substr(0, 1) == primeira && !a.empty() ? 0 : 1);
            break;
        }
        case K::Tamanho: {
            const int n = InteiroDe(v);
            // The stored number is the size itself: 5 is entry 5 - 4 = 1. Sizes outside 4 to 6 and
            // null show no entry.
            escolhe(d.nome, n >= 4 && n <= 6 && !v.IsNull() ? n - 4 : -1);
            break;
        }
        case K::Uf: {
            auto& b = C<ui::ComboBox>(d.nome);
            b.SetItemIndex(b.Items().IndexOf(a));
            break;
        }
        case K::Conexao: {
            int n = 0;
            // Text that does not convert, an empty one included, falls back to the first entry; a
            // number outside the list shows none.
            escolhe(d.nome, platform::sys::TryStrToInt(a, n) ? n : 0);
            break;
        }
        case K::SimNao: escolhe(d.nome, a == "S" ? 0 : a == "N" ? 1 : -1); break;
        case K::SimNaoPadrao: escolhe(d.nome, a == "S" ? 0 : 1); break;
        case K::RestTipo: escolhe(d.nome, a == "MESA" ? 0 : a == "COMANDA" ? 1 : a == "HOTEL" ? 2 : -1); break;
        case K::Segredo: {
            bool mostra = !a.empty();
            // The app password is shown as stored only while its use is switched on, matching
            // Valores, which empties the column when the box is off.
            if (std::string(d.coluna) == "SENHACONFAPP") mostra = mostra && Apara(Texto(valor("USASENHACONFAPP"))) == "S";
            // The placeholder tells the user that something is stored without revealing it, and
            // later tells Valores that the field was not touched.
            C<common::TEdit>(d.nome).SetText(mostra ? kGuardado : "");
            break;
        }
        }
    }
}

// Converts the whole window into a record, and throws at the first field that cannot be converted.
// It writes nothing itself, so a failure halfway leaves the database as it was. A Value that a
// case leaves unassigned goes out as null.
LinhaParametros TFrmConfiguracoes::Valores() const {
    LinhaParametros linha;
    const int emp = cx_.CodEmp();
    auto indice = [this](const char* nome) {
        if (auto* g = dynamic_cast<ui::RadioGroup*>(Campo(nome))) return g->ItemIndex();
        return C<ui::ComboBox>(nome).ItemIndex();
    };
    auto texto = [this](const char* nome) {
        if (auto* m = dynamic_cast<ui::Memo*>(Campo(nome))) return m->Text();
        return C<common::TEdit>(nome).Text();
    };
    for (const Def& d : Defs()) {
        Value v;
        switch (d.k) {
        case K::Flag: v = C<ui::CheckBox>(d.nome).Checked() ? "S" : "N"; break;
        case K::Int: {
            // An empty or wrong whole number is named by its caption, not by the value.
            int n = 0;
            // Throws the special exception, so that btnOKClick can focus the field and name it.
            // The other kinds let the conversion's own error through, which gives a message
            // without moving the focus.
            if (!platform::sys::TryStrToInt(Apara(texto(d.nome)), n)) throw CampoInvalido(d.nome, Apara(d.rotulo));
            v = n;
            break;
        }
        case K::IntNull: {
            const std::string t = Apara(texto(d.nome));
            // Empty stays null; text that is not a number raises an exception here and stops the
            // save.
            if (!t.empty()) v = platform::sys::StrToInt(t);
            break;
        }
        case K::IntUm: {
            const std::string t = Apara(texto(d.nome));
            v = t.empty() ? 1 : platform::sys::StrToInt(t);
            break;
        }
        case K::Dec: v = C<common::TCurrencyEdit>(d.nome).Value(); break;
        case K::Val: v = platform::sys::Currency::FromDouble(C<common::TCurrencyEdit>(d.nome).Value()); break;
        case K::Txt: v = texto(d.nome); break;
        case K::Trim: case K::Ficha: v = Apara(texto(d.nome)); break;
        case K::TrimNull: {
            const std::string t = Apara(texto(d.nome));
            if (!t.empty()) v = t;
            break;
        }
        case K::BrancoNull: {
            const std::string t = texto(d.nome);
            // Blanks decide only whether the column is null. A text with content keeps its leading
            // and trailing blanks, unlike with TrimNull.
            if (!Apara(t).empty()) v = t;
            break;
        }
        // Raises an error for an incomplete or impossible date. The untouched field is dealt with
        // earlier, in btnOKClick, which can give a clearer message.
        case K::Data: v = Value::Date(platform::sys::StrToDate(C<common::TMaskEdit>(d.nome).Text())); break;
        case K::Hora: v = Value::Time(C<ui::DateTimePicker>(d.nome).Time()); break;
        case K::Cor: {
            ui::TColor cor = 0;
            const std::string t = C<ui::ComboBox>(d.nome).Text();
            if (!TextoParaCor(t, cor)) throw platform::sys::Exception("'" + t + "' não é uma cor válida");
            // Writes the normalised form, so different spellings of a colour end up the same:
            // "CLRED", "$FF" and "255" are all stored as "clRed".
            v = CorParaTexto(cor);
            break;
        }
        case K::Idx: v = indice(d.nome); break;
        // Entries are stored counting from 1 and 0 stands for none: index -1 gives 0, index 2
        // gives 3.
        case K::Idx1: v = indice(d.nome) < 0 ? 0 : indice(d.nome) + 1; break;
        case K::Letra: {
            const int i = indice(d.nome);
            // The first byte of the entry is what is stored, "P" for "Paisagem". With nothing
            // selected the column gets an empty text, not null.
            if (i >= 0) v = std::string(d.op[static_cast<std::size_t>(i)]).substr(0, 1);
            else v = "";
            break;
        }
        case K::Tamanho:
            // Undoes the offset used in Carrega: entry 0 is stored as 4, entry 2 as 6.
            if (indice(d.nome) >= 0) v = indice(d.nome) + 4;
            break;
        case K::Uf: v = C<ui::ComboBox>(d.nome).Text(); break;
        case K::Conexao: v = std::to_string(indice(d.nome)); break;
        // Anything other than the first entry is stored as "N". A SimNao column that was null, and
        // so showed no entry, therefore becomes "N" with the next save.
        case K::SimNao: case K::SimNaoPadrao: v = indice(d.nome) == 0 ? "S" : "N"; break;
        case K::RestTipo: {
            // Same order as the entries in Defs(), because the index of the radio group is used
            // directly here and again in Carrega.
            static const char* tipos[] = {"MESA", "COMANDA", "HOTEL"};
            const int i = indice(d.nome);
            if (i >= 0) v = tipos[i];
            break;
        }
        case K::Segredo: {
            const std::string t = texto(d.nome);
            // With the box off the stored password is dropped, whatever the field contains;
            // switching it on again later requires typing it anew.
            if (std::string(d.coluna) == "SENHACONFAPP" && !C<ui::CheckBox>("ChkUsarSenhaConf").Checked())
                v = "";
            else if (t == kGuardado) {
                auto it = lido_.find(d.coluna);
                v = ConfiguracoesService::MantemSegredo(d.coluna, emp, it == lido_.end() ? Value::Null() : it->second);
            } else
                v = ConfiguracoesService::GuardaSegredo(d.coluna, emp, t);
            break;
        }
        }
        linha[d.coluna] = v;
    }
    return linha;
}

// Returns true only when the record was saved and the form closed; after a refusal the window
// stays open with what was typed. The printer is a setting of the station and is written first,
// apart from the record, so it is kept even if the record is then refused.
bool TFrmConfiguracoes::btnOKClick() {
    GravaIni("dovuzazodav.ini", "ConfiguracaoLocal", "IMPRESSORA_REL", C<ui::ComboBox>("cmbImpressoraRel80").Text());
    // A rate or limit it cannot read is refused, never saved as 0.
    if (!common::CamposDaJanelaValidos(*this)) return false;
    auto& data = C<common::TMaskEdit>("EdtIniEstoque");
    if (data.Text() == kDataVazia) {
        // Checked before the conversion, because an empty mask would otherwise surface as a
        // general date error without the focus going to the field.
        ui::ShowMessage("Digite a data do inicio do estoque");
        Foca("EdtIniEstoque");
        return false;
    }
    try {
        // Every value is converted before anything is written.
        const LinhaParametros linha = Valores();
        service_.Grava(cx_.CodEmp(), existia, linha);
    } catch (const CampoInvalido& c) {
        Foca(c.nome);
        ui::MessageBox("Erro ao gravar as Configurações: o campo \"" + c.rotulo + "\" precisa de um número inteiro",
                       "Aviso", ui::MB_OK | ui::MB_ICONWARNING);
        return false;
    } catch (const std::exception& e) {
        ui::MessageBox(std::string("Erro ao gravar as Configurações: ") + e.what(), "Aviso", ui::MB_OK | ui::MB_ICONWARNING);
        return false;
    }
    Close();
    return true;
}

// Only fills in the fields; the paths are saved with OK like any other change. The folders,
// however, are created right away and remain even if the window is cancelled.
void TFrmConfiguracoes::CarregaCaminhoPadrao() {
    const std::string p = platform::sys::ProgramFolder();
    // Finds the folder "Report" and then the file inside it whatever their letter case, which
    // matters on systems where "report" and "Report" differ.
    const std::string relatorio = platform::sys::FindFileNoCase(platform::sys::FindFileNoCase(p, "Report") + "/", "DANFE.fr3");
    // Without the file the path already in the field is kept, while the folder fields below are
    // overwritten in any case.
    if (platform::sys::FileExists(relatorio)) C<common::TEdit>("EdtCaminhoRelatorio").SetText(relatorio);
    const std::pair<const char*, const char*> pastas[] = {
        {"XMLs/NFE/Logs", "EdtPathLogsDanfe"},           {"XMLs/NFE/Canceladas", "EdtPastaCanceladasDanfe"},
        {"XMLs/NFE/Inutilizadas", "EdtPastaInutilizadosDanfe"}, {"XMLs/NFE/Transmitidas", "EdtPastaTransmitidosDanfe"},
        {"XMLs/NFE/PDFs", "EdtPastaPDFDanfe"}};
    for (const auto& [relativa, campo] : pastas) {
        // Plain concatenation, so it counts on the program folder ending in a separator.
        const std::string pasta = p + relativa;
        if (!platform::sys::DirectoryExists(pasta)) platform::sys::ForceDirectories(pasta);
        C<common::TEdit>(campo).SetText(pasta);
    }
}

// Fills in the names beside the codes after loading, without the messages and the return of focus
// that SaiCodigo brings; with several wrong codes the user is not met by a series of warnings on
// opening.
void TFrmConfiguracoes::PreencheNomes() {
    for (const auto& c : Codigos()) {
        // The payee has no entry in codigos_, and the at() below would throw for it; its
        // description comes from BuscaCedente.
        if (!*c.tabela) continue;
        const std::string codigo = Apara(C<common::TEdit>(c.campo).Text());
        if (c.soPreenchido && codigo.empty()) continue;
        if (std::string(c.campo) == "EdtCodTVPrazo") continue;  // checked as if left
        codigos_.at(c.campo)->Mostra(C<common::TEdit>(c.campo).Text());
    }
}

// Runs when a coded field is left, and from FormShow for the credit-sale type. A wrong code with a
// message sends the user back to the field; one without a message lets the user go on.
void TFrmConfiguracoes::SaiCodigo(const std::string& campo) {
    const Codigo* c = CodigoDe(campo);
    if (!c) return;
    if (!*c->tabela) {
        BuscaCedente();  // runs even while the Cancel button has the focus
        return;
    }
    // Without this a wrong code would hold the user in the field and Cancel could not be reached.
    if (ActiveControl() == btnCancelar) return;  // leaving the form
    if (codigos_.at(campo)->Verifica() || !*c->mensagem) return;
    // The page is brought to the front first, because the user may have left the field by changing
    // tabs.
    Foca(c->campo);
    if (c->seleciona) C<common::TEdit>(c->campo).SelectAll();
}

// Describes the payee's code and does no more: not found and failed both end as a text in the
// description field, so neither blocks leaving the field or opening the window.
void TFrmConfiguracoes::BuscaCedente() {
    auto& t = cx_.Transacao();
    auto& nome = C<common::TEdit>("edtDescricaoCedente");
    // No issuer set yet is not an error: nothing to describe.
    if (Apara(C<common::TEdit>("edtCodCedente").Text()).empty()) {
        nome.SetText("");
        return;
    }
    try {
        // The query needs a transaction of its own, and the shared one may still be open from
        // earlier work, so that is committed before a new one starts.
        if (t.InTransaction()) t.Commit();
        t.StartTransaction();
        platform::db::Query q(cx_.Db(), t);
        q.SetSQL("select * from BOLETOS_SACADO where COD=:COD");
        // A code that is not a whole number throws here, with the transaction already started; the
        // handler below shows the error text and rolls back.
        q.ParamByName("COD").SetAsInteger(platform::sys::StrToInt(Apara(C<common::TEdit>("edtCodCedente").Text())));
        q.Open();
        if (!q.Eof()) {
            // Joins bank, payee code and name: with BANCO 1, CODIGO_CEDENTE 20 and SACADO_NOME X
            // the field shows "1.20 - X".
            nome.SetText(q.FieldByName("BANCO").AsString() + "." + q.FieldByName("CODIGO_CEDENTE").AsString() + " - " +
                         q.FieldByName("SACADO_NOME").AsString());
            // The query is closed before its transaction ends, in both branches.
            q.Close();
            t.Commit();
        } else {
            q.Close();
            nome.SetText("Cedente Não Encontrado");
            t.Commit();
        }
    } catch (const std::exception&) {
        nome.SetText("Erro ao Buscar Cedente");
        // The failure may have come from the commit or before the start, so the state is tested
        // before rolling back. By now the query object has been destroyed, as its scope ended with
        // the exception.
        if (t.InTransaction()) t.Rollback();
    }
}

// Common entry for the "..." buttons and F2. Fields with an entry in codigos_ use their lookup
// object; the payee takes the path below; a name without a lookup does nothing.
void TFrmConfiguracoes::Consulta(const std::string& campo) {
    if (auto it = codigos_.find(campo); it != codigos_.end()) {
        it->second->AbreConsulta();
        return;
    }
    const Codigo* c = CodigoDe(campo);
    if (!c) return;
    // The payee's lookup fills code and description through its receiver.
    AberturaForm a;
    a.classe = c->consulta;
    a.modo = Modo::Modal;
    a.tag = c->tag;
    a.titulo = c->consulta;
    AbreForm(a);
}

}  // namespace backoffice::admin
