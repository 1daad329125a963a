// The Sweda STX error and state codes.
#include <algorithm>
#include <utility>

#include "devices/ecf/swedastx/swedastx.h"

namespace devices::ecf {

namespace {

const char* const kAssistencia = "Chamar Assistência Técnica";

const std::pair<int, const char*> kErros[] = {
    {-1, "Erro na Interpretação da Resposta do ECF"},
    {2, "Documento já Cancelado"},
    {3, "Documento já foi Totalmente Pago"},
    {4, "Documento ainda não foi Totalmente Pago"},
    {5, "Documento já foi Totalizado"},
    {6, "Item Inválido"},
    {7, "Item já Cancelado"},
    {8, "Total apurado igual a Zero"},
    {9, "Documento não foi Totalizado"},
    {10, "Valor do Item superior ao permitido"},
    {11, "Quantidade Inválida"},
    {12, "Preço Unitário Inválido"},
    {13, "Valor de Desconto superior ao Total do Item"},
    {14, "Valor de Acréscimo Inválido"},
    {15, "Desconto ou Acréscimo já aplicado"},
    {16, "Não há Desconto ou Acréscimo a cancelar"},
    {17, "Valor de Acréscimo superior ao permitido"},
    {18, "Valor de Desconto superior ao Total do Documento"},
    {19, "Meio de Pagamento não programado"},
    {20, "Atingido Limite de Itens por Cupom"},
    {21, "Alíquota de Imposto não programada"},
    {22, "Totalizador não programado"},
    {23, "Erro na Sintaxe do Comando Enviado"},
    {25, "Parâmetro Inválido"},
    {27, "Data Inválida"},
    {28, "Hora Inválida"},
    {29, "Comando não reconhecido"},
    {30, "Tabela Cheia"},
    {31, "Descrição já programada"},
    {32, "Descrição Inválida"},
    {33, "Índice Inválido"},
    {34, "Alíquota já programada"},
    {35, "Valor de Alíquota Inválido"},
    {36, "Meio de Pagamento já programado"},
    {37, "Título informado na abertura de Relatório Gerencial não encontrado"},
    {40, "Mensagem: Abertura do Movimento"},
    {41, "Não há documento aberto"},
    {42, "Há documento aberto"},
    {43, "Documento não pode ser cancelado"},
    {44, "Valor efetivado é insuficiente para o pagamento!"},
    {50, "Comprovante Não Fiscal não programado"},
    {54, "Emitindo Leitura de Memória Fiscal, aguarde..."},
    {58, "Comando ou operação inválida!"},
    {59, "As operação de circulação de mercadoria e operações não fiscais na data atual já estão encerradas!"},
    {60, "É necessária a emissão do documento de Redução Z!"},
    {61, "O ECF está em Modo de Intervenção Técnica!"},
    {62, "O ECF está inativo!"},
    {67, "Memória Fiscal esgotada"},
    {68, "Memória de Fita-Detalhe esgotada"},
    {74, "Ejetando folha solta..."},
    {80, "Relógio do ECF não programado"},
    {87, "Limite de Reduções Z atingido"},
    {92, "Cupom Vinculado não permitido para este Meio de Pagamento"},
    {93, "Número máximo de Cupons Vinculados atingido"},
    {94, "Cupom Vinculado não encontrado"},
    {95, "Estorno de Cupom Vinculado não permitido"},
    {96, "Relatório Gerencial não programado"},
    {98, "Processando..."},
    {99, "Confirme"},
    {103, "Inserir a frente para preenchimento!"},
    {104, "Inserir o verso para preenchimento!"},
    {105, "Inserir o cheque para preenchimento!"},
    {109, "Inserir cheque."},
    {110, "Resultado de leitura MICR-CMC7"},
    {111, "Falha na leitura MICR-CMC7"},
    {112, "Cheque não posicionado"},
    {113, "Banco não programado"},
    {114, "Valor do Cheque Inválido"},
    {115, "Impressão de Cheque cancelada"},
    {116, "Folha solta não posicionada"},
    {117, "Remova o documento"},
    {120, "Operador não identificado"},
    {121, "Operador já identificado"},
    {122, "Programa Aplicativo não identificado"},
    {123, "Consumidor já identificado"},
    {124, "Tampa Aberta"},
    {125, "Sem Papel"},
    {126, "Pouco Papel"},
    {127, "Substituir Bobina"},
    {128, "Papel da Fita-Detalhe acabando"},
    {130, "Código de Barras Inválido"},
    {131, "Tipo de Código de Barras não suportado"},
    {132, "Tamanho do Código de Barras Inválido"},
    {133, "Linha de texto muito longa"},
    {134, "Número de linhas excedido"},
    {135, "Caractere Inválido no texto"},
    {136, "Formato de texto Inválido"},
    {139, "Horário de Verão já programado"},
    {140, "Alteração do Horário de Verão não permitida"},
    {141, "Alteração do Horário de Verão somente após Redução Z"},
    {142, "Relógio Inconsistente"},
    {148, "Leitura X já emitida"},
    {149, "Leitura X obrigatória"},
    {151, "Redução Z já emitida"},
    {156, "Faixa de datas Inválida"},
    {157, "Faixa de contadores Inválida"},
    {159, "Preenchendo..."},
    {160, "Não há movimento no período"},
    {161, "Transmissão da leitura interrompida"},
    {162, "Formato de leitura não suportado"},
    {163, "Sequência de comandos Inválida"},
    {164, "Comando não permitido no estado atual"},
    {165, "Comando não permitido com documento aberto"},
    {166, "Comando não permitido fora de documento"},
    {170, "Cheque preenchido"},
    {171, "Preenchimento de cheque interrompido"},
    {172, "Mensagem: preenchimento de cheque concluído!"},
    {187, "Dados do Usuário não programados"},
    {193, "CNPJ Inválido"},
    {195, "Inscrição Estadual Inválida"},
    {196, "Inscrição Municipal Inválida"},
    {197, "Dados do Consumidor Inválidos"},
    {198, "Processando...."},
    {200, "Efetuando leitura MICR..."},
    {201, "Autenticação não permitida"},
    {202, "Limite de Autenticações atingido"},
    {203, "Documento não pode ser autenticado"},
    {204, "Gaveta aberta"},
    {205, "Guilhotina com defeito"},
    {206, "Corte de papel não permitido"},
    {207, "Autenticando..."},
    {208, "Cancelamento de Item não permitido"},
    {209, "Cancelamento de Desconto ou Acréscimo não permitido"},
    {215, "A data é anterior à do último documento emitido pelo ECF"},
    {216, "A data está avançada em mais de 30 dias em relação ao último documento emitido pelo ECF. Envie o "
          "comando de programação do relógio para verificação."},
    {217, "Preparando a impressão da fita-detalhe..."},
    {220, "Mensagem de progressão durante a emissão da Redução Z!"},
    {228, "Iniciando transmissão da leitura."},
    {243, "Versão de protocolo não suportada"},
    {249, "Totalizadores de ISSQN desabilitados, Inscrição Municipal não programada!"},
    {250, "Totalizadores de ICMS desabilitados, CNPJ não programado!"},
};

// The codes of faults only a technician can clear.
bool Assistencia(int c) {
  static const std::pair<int, int> faixas[] = {
      {24, 24},   {38, 39},   {45, 47},   {65, 66},   {69, 73},   {75, 79},   {81, 86},   {88, 91},
      {97, 97},   {100, 102}, {106, 106}, {118, 119}, {129, 129}, {137, 138}, {145, 147}, {150, 150},
      {152, 155}, {158, 158}, {173, 183}, {185, 186}, {188, 191}, {199, 199}, {210, 210}, {219, 219},
      {221, 221}, {225, 225}, {230, 230}, {235, 237}, {241, 242}, {244, 248}};
  return std::any_of(std::begin(faixas), std::end(faixas),
                     [c](const auto& f) { return c >= f.first && c <= f.second; });
}

}  // namespace

std::string TOrviECFSwedaSTX::DescricaoErro(int codigo) {
  if (codigo == 0) return "";
  if (Assistencia(codigo)) return kAssistencia;
  for (const auto& [c, texto] : kErros)
    if (c == codigo) return texto;
  return "Consulte o manual";
}

}  // namespace devices::ecf
