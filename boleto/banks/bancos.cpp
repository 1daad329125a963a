// One row per layout kind, in the ordinal order of TOrviTipoCobranca.
#include "boleto/bancos.h"

#include <exception>
#include <iterator>

#include <platform/sys/currency.h>
#include <platform/sys/datetime.h>

#include "boleto/boleto.h"

#include "boleto/banks/ailos/registros240.h"
#include "boleto/banks/ailos/registros400.h"
#include "boleto/banks/credisis/registros240.h"
#include "boleto/banks/credisis/registros400.h"
#include "boleto/banks/unicredrs/registros.h"
#include "boleto/banks/unicredes/registros.h"
#include "boleto/banks/unicredsc/registros400.h"
#include "boleto/banks/cresolscrs/registros400.h"
#include "boleto/banks/cresol/registros240.h"
#include "boleto/banks/uniprime/registros400.h"
#include "boleto/banks/sulcredi/registros240.h"
#include "boleto/banks/bancobrasil/registros240.h"
#include "boleto/banks/bancobrasil/registros400.h"
#include "boleto/banks/bradesco/registros240.h"
#include "boleto/banks/bradesco/registros400.h"
#include "boleto/banks/caixa/registros240.h"
#include "boleto/banks/caixa/registros400.h"
#include "boleto/banks/caixasicob/registros.h"
#include "boleto/banks/citibank/registros240.h"
#include "boleto/banks/hsbc/registros400.h"
#include "boleto/banks/itau/registros240.h"
#include "boleto/banks/itau/registros400.h"
#include "boleto/banks/sofisaitau/registros400.h"
#include "boleto/banks/sicredi/registros240.h"
#include "boleto/banks/sicredi/registros400.h"
#include "boleto/banks/sisprime/registros400.h"
#include "boleto/banks/bradescosicoob/registros400.h"
#include "boleto/banks/brasilsicoob/registros240.h"
#include "boleto/banks/credisan/registros400.h"
#include "boleto/banks/sicoob/registros240.h"
#include "boleto/banks/sicoob/registros400.h"
#include "boleto/banks/moneyplus/registros400.h"
#include "boleto/banks/safra/registros240.h"
#include "boleto/banks/safra/registros400.h"
#include "boleto/banks/safrabradesco/registros400.h"
#include "boleto/banks/santander/registros240.h"
#include "boleto/banks/santander/registros400.h"
#include "boleto/banks/sofisasantander/registros400.h"
#include "boleto/banks/pine/registros400.h"
#include "boleto/banks/alfa/registros400.h"
#include "boleto/banks/c6/registros400.h"
#include "boleto/banks/rendimento/registros400.h"
#include "boleto/banks/inter/registros400.h"
#include "boleto/banks/bs2/registros400.h"
#include "boleto/banks/btgpactual/registros240.h"
#include "boleto/banks/abcbrasil/registros240.h"
#include "boleto/banks/abcbrasil/registros400.h"
#include "boleto/banks/amazonia/registros240.h"
#include "boleto/banks/banestes/registros240.h"
#include "boleto/banks/banestes/registros400.h"
#include "boleto/banks/daycoval/registros400.h"
#include "boleto/banks/banrisul/registros240.h"
#include "boleto/banks/banrisul/registros400.h"
#include "boleto/banks/nordeste/registros400.h"
#include "boleto/banks/brb/registros400.h"
#include "boleto/banks/bic/registros400.h"
#include "boleto/banks/mercantil/registros400.h"
#include "boleto/banks/banese/registros400.h"
#include "boleto/banks/banese/registros240.h"
#include "boleto/banks/pefisa/registros400.h"
#include "boleto/banks/fibra/registros400.h"
#include "boleto/banks/industrialbrasil/registros400.h"
#include "boleto/banks/sofisa/registros400.h"
#include "boleto/banks/vortx/registros400.h"
#include "boleto/detail/cnab240registros.h"
#include "boleto/detail/cnab400registros.h"

namespace boleto {

namespace {

constexpr TOrviIdentidadeBanco kBancos[] = {
    {.tipo = cobNenhum},
    {.tipo = cobBancoDoBrasil, .nomeClasse = "TOrviBancoBrasil", .classe = TOrviClasseLayout::Brasil, .numero = 1,
     .digito = 9, .nome = "Banco do Brasil", .nossoNumero = 0, .conta = 12, .carteira = 2, .moraAceitos = "123", .tiposRetorno400 = "71"},
    {.tipo = cobSantander, .nomeClasse = "TOrviBancoSantander", .classe = TOrviClasseLayout::Santander, .numero = 33,
     .digito = 7, .nome = "BANCO SANTANDER", .nossoNumero = 12, .conta = 11, .carteira = 3, .versaoArquivo = 40,
     .versaoLote = 30, .moraAceitos = "123456", .moduloFinal = 9, .densidade = "0", .tiposRetorno400 = "12"},
    {.tipo = cobCaixaEconomica, .nomeClasse = "TOrviCaixaEconomica", .classe = TOrviClasseLayout::Caixa, .numero = 104,
     .nome = "Caixa Economica Federal", .nossoNumero = 15, .agencia = 5, .carteira = 2, .versaoArquivo = 50,
     .versaoLote = 30, .moraAceitos = "123",
     .orientacao = "SAC CAIXA: 0800 726 0101 (informações, reclamações, sugestões e elogios) \r\n"
                   "Para pessoas com deficiência auditiva ou de fala: 0800 726 2492 \r\n"
                   "Ouvidoria: 0800 725 7474 - www.caixa.gov.br", .tiposRetorno400 = "17"},
    {.tipo = cobCaixaSicob, .nomeClasse = "TOrviCaixaEconomicaSICOB", .classe = TOrviClasseLayout::CaixaSicob,
     .numero = 104, .nome = "Caixa Economica Federal", .nossoNumero = 0, .agencia = 5, .conta = 8,
     .orientacao = "SAC CAIXA: 0800 726 0101 (informações, reclamações, sugestões e elogios) \r\n"
                   "Para pessoas com deficiência auditiva ou de fala: 0800 726 2492 \r\n"
                   "Ouvidoria: 0800 725 7474\r\n"
                   " www.caixa.gov.br ", .tiposRetorno400 = "17"},
    {.tipo = cobBradesco, .nomeClasse = "TOrviBancoBradesco", .classe = TOrviClasseLayout::Bradesco, .numero = 237,
     .digito = 2, .nome = "BRADESCO", .nossoNumero = 11, .conta = 7, .carteira = 2, .versaoArquivo = 84,
     .versaoLote = 42, .moraAceitos = "123", .codParametroMovimento = "MX", .moduloFinal = 7, .densidade = "06250", .tiposRetorno400 = "14"},
    {.tipo = cobItau, .nomeClasse = "TOrviBancoItau", .classe = TOrviClasseLayout::Itau, .numero = 341, .digito = 7,
     .nome = "BANCO ITAU SA", .nossoNumero = 8, .conta = 5, .carteira = 3, .numeroDocumento = 10, .versaoArquivo = 40,
     .versaoLote = 30, .moraAceitos = "123590919305", .moduloInicial = 1, .moduloFinal = 2, .densidade = "0", .tiposRetorno400 = "13"},
    {.tipo = cobBancoMercantil, .nomeClasse = "TOrviBancoMercantil", .classe = TOrviClasseLayout::Mercantil, .numero = 389, .digito = 1,
     .nome = "Banco Mercantil", .nossoNumero = 6, .carteira = 2},
    {.tipo = cobSicred, .nomeClasse = "TOrviBancoSicredi", .classe = TOrviClasseLayout::Sicredi,
     .numero = 748, .digito = 10, .nome = "Sicredi",
     .nossoNumero = 5, .conta = 5, .carteira = 1, .versaoArquivo = 81, .versaoLote = 40, .moraAceitos = "AB0123",
     .geracaoAceitos = "023456789", .tiposRetorno400 = "18"},
    {.tipo = cobBancoob, .nomeClasse = "TOrviBancoSicoob", .classe = TOrviClasseLayout::Sicoob,
     .numero = 756, .nome = "SICOOB", .nossoNumero = 9,
     .conta = 12, .carteira = 1, .versaoArquivo = 81, .versaoLote = 40, .moraAceitos = "0123"},
    {.tipo = cobBanrisul, .nomeClasse = "TOrviBanrisul", .classe = TOrviClasseLayout::Banrisul, .numero = 41, .digito = 8, .nome = "Banrisul",
     .nossoNumero = 8, .conta = 12, .carteira = 1, .versaoArquivo = 40, .versaoLote = 20, .moraAceitos = "0123",
     .orientacao = "SAC       BANRISUL - 0800 646 1515\r\nOUVIDORIA BANRISUL - 0800 644 2200"},
    {.tipo = cobBanestes, .nomeClasse = "TOrviBancoBanestes", .classe = TOrviClasseLayout::Banestes, .numero = 21,
     .digito = 3, .nome = "Banestes", .nossoNumero = 8, .agencia = 3, .conta = 11, .carteira = 2, .versaoArquivo = 40,
     .versaoLote = 40, .moraAceitos = "01239"},
    {.tipo = cobHSBC, .nomeClasse = "TOrviBancoHSBC", .classe = TOrviClasseLayout::HSBC, .numero = 399, .digito = 9, .nome = "HSBC", .nossoNumero = 13,
     .conta = 5, .carteira = 3},
    {.tipo = cobBancoDoNordeste, .nomeClasse = "TOrviBancoNordeste", .classe = TOrviClasseLayout::Nordeste, .numero = 4, .digito = 3,
     .nome = "Banco do Nordeste", .nossoNumero = 7, .conta = 7, .carteira = 2},
    {.tipo = cobBRB, .nomeClasse = "TOrviBancoBRB", .classe = TOrviClasseLayout::BRB, .numero = 70, .digito = 1, .nome = "BRB", .nossoNumero = 12,
     .agencia = 3, .conta = 6, .carteira = 3, .versaoArquivo = 75},
    {.tipo = cobBicBanco, .nomeClasse = "TOrviBancoBic", .classe = TOrviClasseLayout::Bic, .numero = 237, .digito = 2, .nome = "Bradesco",
     .nossoNumero = 6, .conta = 7, .carteira = 2},
    {.tipo = cobBradescoSICOOB, .nomeClasse = "TOrviBancoBradescoSICOOB",
     .classe = TOrviClasseLayout::BradescoSICOOB, .numero = 237, .digito = 2,
     .nome = "Bradesco", .nossoNumero = 6, .conta = 7, .carteira = 2, .correspondente = 756},
    {.tipo = cobBancoSafra, .nomeClasse = "TOrviBancoSafra", .classe = TOrviClasseLayout::Safra, .numero = 422,
     .digito = 7, .nome = "Banco Safra", .nossoNumero = 9, .agencia = 5, .conta = 8, .carteira = 1,
     .versaoArquivo = 87, .versaoLote = 45},
    {.tipo = cobSafraBradesco, .nomeClasse = "TOrviBancoSafraBradesco", .classe = TOrviClasseLayout::SafraBradesco,
     .numero = 237, .digito = 2, .nome = "Banco Safra", .nossoNumero = 9, .conta = 7, .carteira = 2,
     .correspondente = 422, .moduloFinal = 7},
    {.tipo = cobBancoCECRED, .nomeClasse = "TOrviBancoAilos", .classe = TOrviClasseLayout::Ailos, .numero = 85,
     .nome = "AILOS", .nossoNumero = 17,
     .conta = 8, .carteira = 2, .versaoArquivo = 87, .versaoLote = 45, .tiposRetorno400 = "7"},
    {.tipo = cobBancoDaAmazonia, .nomeClasse = "TOrviBancoAmazonia", .classe = TOrviClasseLayout::Amazonia, .numero = 3, .digito = 5,
     .nome = "Banco da Amazônia", .nossoNumero = 16, .agencia = 3, .conta = 7, .carteira = 3, .moraAceitos = "123", .tiposRetorno400 = "17"},
    {.tipo = cobBancoDoBrasilSICOOB, .nomeClasse = "TOrviBancoBrasilSICOOB",
     .classe = TOrviClasseLayout::BrasilSICOOB, .numero = 1, .digito = 9,
     .nome = "Banco do Brasil", .nossoNumero = 7, .conta = 8, .carteira = 2, .correspondente = 756},
    {.tipo = cobUniprime, .nomeClasse = "TOrviBancoUniprime", .classe = TOrviClasseLayout::Uniprime,
     .numero = 99, .digito = 10, .nome = "Uniprime",
     .nossoNumero = 11, .conta = 7, .carteira = 2},
    {.tipo = cobUnicredRS, .nomeClasse = "TOrviBancoUnicredRS", .classe = TOrviClasseLayout::UnicredRS,
     .numero = 91, .digito = 4, .nome = "UNICRED",
     .conta = 7, .carteira = 3, .codParametroMovimento = "113", .moduloFinal = 7},
    {.tipo = cobBanese, .nomeClasse = "TOrviBancoBanese", .classe = TOrviClasseLayout::Banese, .numero = 47, .digito = 7, .nome = "Banese",
     .nossoNumero = 9, .agencia = 2, .conta = 9, .carteira = 2},
    {.tipo = cobCrediSIS, .nomeClasse = "TOrviBancoCredisis", .classe = TOrviClasseLayout::Credisis, .numero = 97,
     .digito = 3, .nome = "CrediSIS", .nossoNumero = 6, .conta = 12, .carteira = 2, .moraAceitos = "123", .tiposRetorno400 = "17"},
    {.tipo = cobUnicredES, .nomeClasse = "TOrviBancoUnicredES", .classe = TOrviClasseLayout::UnicredES,
     .numero = 136, .digito = 8,
     .nome = "UNICRED DO BRASIL", .carteira = 2, .versaoArquivo = 85, .versaoLote = 44, .moraAceitos = "125",
     .codParametroMovimento = "000", .moduloFinal = 9},
    {.tipo = cobBancoCresolSCRS, .nomeClasse = "TOrviBancoCresolSCRS", .classe = TOrviClasseLayout::CresolSCRS,
     .numero = 237, .digito = 2, .nome = "Bradesco",
     .nossoNumero = 11, .agencia = 5, .conta = 7, .carteira = 2, .correspondente = 133},
    {.tipo = cobCitiBank, .nomeClasse = "TOrviBancoCitiBank", .classe = TOrviClasseLayout::CitiBank, .numero = 745, .digito = 5, .nome = "CITIBANK",
     .nossoNumero = 11, .agencia = 5, .conta = 12, .carteira = 3},
    {.tipo = cobBancoABCBrasil, .nomeClasse = "TOrviBancoABCBrasil", .classe = TOrviClasseLayout::ABCBrasil, .numero = 246, .digito = 2, .nome = "ABC Brasil",
     .conta = 8, .carteira = 3},
    {.tipo = cobDaycoval, .nomeClasse = "TOrviBancoDaycoval", .classe = TOrviClasseLayout::Daycoval, .numero = 707, .digito = 2, .nome = "Banco Daycoval",
     .conta = 7, .carteira = 3, .numeroDocumento = 10},
    {.tipo = cobUniprimeNortePR, .nomeClasse = "TOrviBancoSisprime", .classe = TOrviClasseLayout::Sisprime,
     .numero = 84, .digito = 1, .nome = "SISPRIME",
     .nossoNumero = 11, .conta = 7, .carteira = 2},
    {.tipo = cobBancoPine, .nomeClasse = "TOrviBancoPine", .classe = TOrviClasseLayout::Pine, .numero = 643, .digito = 2, .nome = "Pine", .conta = 6,
     .carteira = 3},
    {.tipo = cobBancoPineBradesco, .nomeClasse = "TOrviBancoPineBradesco", .classe = TOrviClasseLayout::PineBradesco, .numero = 237, .digito = 2,
     .nome = "Bradesco", .nossoNumero = 11, .conta = 6, .carteira = 2, .correspondente = 643},
    {.tipo = cobUnicredSC, .nomeClasse = "TOrviBancoUnicredSC", .classe = TOrviClasseLayout::UnicredSC,
     .numero = 237, .digito = 2, .nome = "BRADESCO",
     .nossoNumero = 11, .conta = 7, .carteira = 3, .codParametroMovimento = "MX", .moduloFinal = 7},
    {.tipo = cobBancoAlfa, .nomeClasse = "TOrviBancoAlfa", .classe = TOrviClasseLayout::Alfa, .numero = 25, .digito = 2, .nome = "BANCO ALFA S.A.",
     .nossoNumero = 11, .agencia = 5, .conta = 7, .carteira = 2, .codParametroMovimento = "32", .moduloFinal = 7},
    {.tipo = cobBancoDoBrasilAPI, .nomeClasse = "TOrviBancoBrasil", .classe = TOrviClasseLayout::Brasil, .numero = 1,
     .digito = 9, .nome = "Banco do Brasil", .nossoNumero = 0, .conta = 12, .carteira = 2, .moraAceitos = "123", .tiposRetorno400 = "71"},
    {.tipo = cobBancoDoBrasilWS, .nomeClasse = "TOrviBancoBrasil", .classe = TOrviClasseLayout::Brasil, .numero = 1,
     .digito = 9, .nome = "Banco do Brasil", .nossoNumero = 0, .conta = 12, .carteira = 2, .moraAceitos = "123", .tiposRetorno400 = "71"},
    {.tipo = cobBancoCresol, .nomeClasse = "TOrviBancoCresol", .classe = TOrviClasseLayout::Cresol,
     .numero = 133, .digito = 3, .nome = "Cresol",
     .nossoNumero = 11, .agencia = 5, .conta = 7, .carteira = 2, .versaoArquivo = 84, .versaoLote = 42,
     .moraAceitos = "012"},
    {.tipo = cobMoneyPlus, .nomeClasse = "TOrviBancoBradescoMoneyPlus", .classe = TOrviClasseLayout::MoneyPlus,
     .numero = 274, .digito = 7, .nome = "MONEYPLUS", .nossoNumero = 11, .conta = 7, .carteira = 2,
     .versaoArquivo = 84, .versaoLote = 42, .codParametroMovimento = "MX", .moduloInicial = 2, .moduloFinal = 7,
     .densidade = "06250"},
    {.tipo = cobBancoC6, .nomeClasse = "TOrviBancoC6", .classe = TOrviClasseLayout::C6, .numero = 336, .nome = "C6BANK", .conta = 11, .carteira = 2,
     .versaoArquivo = 22, .moraAceitos = "01", .moduloInicial = 2, .moduloFinal = 7},
    {.tipo = cobBancoRendimento, .nomeClasse = "TOrviBancoRendimento", .classe = TOrviClasseLayout::Rendimento, .numero = 633, .digito = 2,
     .nome = "RENDIMENTO", .nossoNumero = 11, .conta = 7, .carteira = 2},
    {.tipo = cobBancoInter, .nomeClasse = "TOrviBancoInter", .classe = TOrviClasseLayout::Inter, .numero = 77, .digito = 9, .nome = "INTER",
     .nossoNumero = 11, .conta = 9, .carteira = 3, .moraAceitos = "012"},
    {.tipo = cobBancoSofisaSantander, .nomeClasse = "TOrviBancoSofisaSantander",
     .classe = TOrviClasseLayout::SofisaSantander, .numero = 33, .digito = 7,
     .nome = "Banco Sofisa", .nossoNumero = 12, .carteira = 4, .correspondente = 637},
    {.tipo = cobBS2, .nomeClasse = "TOrviBancoBS2", .classe = TOrviClasseLayout::BS2, .numero = 218, .digito = 6, .nome = "Banco Bs2", .nossoNumero = 11,
     .conta = 8, .carteira = 2, .versaoArquivo = 1, .moraAceitos = "012"},
    {.tipo = cobPenseBankAPI, .nomeClasse = "TOrviBancoPenseBank", .classe = TOrviClasseLayout::PenseBank, .numero = 1,
     .digito = 9, .nome = "Pense Bank", .nossoNumero = 0, .conta = 12, .carteira = 2, .moraAceitos = "0123", .tiposRetorno400 = "71"},
    {.tipo = cobBTGPactual, .nomeClasse = "TOrviBancoBTGPactual", .classe = TOrviClasseLayout::BTGPactual, .numero = 208, .digito = 1, .nome = "BTG Pactual",
     .nossoNumero = 11, .conta = 7, .carteira = 2, .numeroDocumento = 20, .versaoArquivo = 103, .versaoLote = 60,
     .moduloFinal = 7, .densidade = "01600"},
    {.tipo = cobBancoOriginal, .nomeClasse = "TOrviBancoOriginal", .classe = TOrviClasseLayout::Original, .numero = 212, .digito = 7, .nome = "ORIGINAL",
     .conta = 7, .carteira = 3},
    {.tipo = cobBancoVotorantim, .nomeClasse = "TOrviBancoVotorantim", .classe = TOrviClasseLayout::Votorantim, .numero = 655, .digito = 6,
     .nome = "Banco Votorantim", .agencia = 5, .carteira = 3, .versaoArquivo = 87, .versaoLote = 45},
    {.tipo = cobBancoPefisa, .nomeClasse = "TOrviBancoPefisa", .classe = TOrviClasseLayout::Pefisa, .numero = 174, .nome = "PEFISA", .conta = 12,
     .carteira = 2, .versaoArquivo = 22, .moduloInicial = 2, .moduloFinal = 7},
    {.tipo = cobBancoFibra, .nomeClasse = "TOrviBancoFibra", .classe = TOrviClasseLayout::Fibra, .numero = 224, .nome = "FIBRA", .conta = 9, .carteira = 3,
     .versaoArquivo = 22, .orientacao = "TÍTULO CEDIDO AO BANCO FIBRA SA A SER PAGO APENAS POR ESTE BOLETO."},
    {.tipo = cobBancoSofisaItau, .nomeClasse = "TOrviBancoSofisaItau", .classe = TOrviClasseLayout::SofisaItau,
     .numero = 341, .digito = 7, .nome = "BANCO SOFISA SA", .nossoNumero = 8, .conta = 5, .carteira = 3,
     .numeroDocumento = 10, .versaoArquivo = 40, .versaoLote = 30, .moraAceitos = "123590919305", .correspondente = 637,
     .moduloInicial = 1, .moduloFinal = 2, .densidade = "0", .tiposRetorno400 = "13"},
    {.tipo = cobBancoIndustrialBrasil, .nomeClasse = "TOrviBancoIndustrialBrasil", .classe = TOrviClasseLayout::IndustrialBrasil, .numero = 604, .digito = 1,
     .nome = "BCO INDUSTRIAL", .conta = 7, .carteira = 3},
    {.tipo = cobBancoAthenaBradesco, .nomeClasse = "TOrviBancoAthenaBradesco",
     .classe = TOrviClasseLayout::AthenaBradesco, .numero = 237, .digito = 2, .nome = "BRADESCO", .nossoNumero = 11,
     .conta = 7, .carteira = 2, .versaoArquivo = 84, .versaoLote = 42, .moraAceitos = "123",
     .codParametroMovimento = "MX", .moduloFinal = 7, .densidade = "06250", .tiposRetorno400 = "14"},
    {.tipo = cobBancoQITechSCD, .nomeClasse = "TOrviBancoQITechSCD", .classe = TOrviClasseLayout::QITechSCD,
     .numero = 329, .digito = 2, .nome = "QI SCD", .nossoNumero = 11, .conta = 7, .carteira = 2, .versaoArquivo = 84,
     .versaoLote = 42, .moraAceitos = "123", .codParametroMovimento = "MX", .moduloFinal = 7, .densidade = "06250", .tiposRetorno400 = "14"},
    {.tipo = cobBancoUY3, .nomeClasse = "TOrviBancoUY3", .classe = TOrviClasseLayout::Bradesco, .numero = 457,
     .digito = 2, .nome = "UY3", .nossoNumero = 11, .conta = 7, .carteira = 2, .versaoArquivo = 84, .versaoLote = 42,
     .moraAceitos = "123", .codParametroMovimento = "MX", .moduloFinal = 7, .densidade = "06250", .tiposRetorno400 = "14"},
    {.tipo = cobBancoBocomBBM, .nomeClasse = "TOrviBancoBocomBBM", .classe = TOrviClasseLayout::BocomBBM,
     .numero = 237, .digito = 2, .nome = "BRADESCO", .nossoNumero = 11, .conta = 7, .carteira = 2, .versaoArquivo = 84,
     .versaoLote = 42, .moraAceitos = "123", .correspondente = 107, .codParametroMovimento = "MX", .moduloFinal = 7,
     .densidade = "01600000",
     .orientacao = "Crédito cedido ao BANCO BOCOM BBM S/A. Pagamento somente por este boleto.", .tiposRetorno400 = "14"},
    {.tipo = cobBancoSicoob, .nomeClasse = "TOrviBancoSicoob", .classe = TOrviClasseLayout::Sicoob,
     .numero = 756, .nome = "SICOOB", .nossoNumero = 9,
     .conta = 12, .carteira = 1, .versaoArquivo = 81, .versaoLote = 40, .moraAceitos = "0123"},
    {.tipo = cobBancoSisprime, .nomeClasse = "TOrviBancoSisprime", .classe = TOrviClasseLayout::Sisprime,
     .numero = 84, .digito = 1, .nome = "SISPRIME",
     .nossoNumero = 11, .conta = 7, .carteira = 2},
    {.tipo = cobBancoAilos, .nomeClasse = "TOrviBancoAilos", .classe = TOrviClasseLayout::Ailos, .numero = 85,
     .nome = "AILOS", .nossoNumero = 17,
     .conta = 8, .carteira = 2, .versaoArquivo = 87, .versaoLote = 45, .tiposRetorno400 = "7"},
    {.tipo = cobBancoCora, .nomeClasse = "TOrviBancoCora", .classe = TOrviClasseLayout::Cora, .numero = 403, .digito = 9, .nome = "CORA", .carteira = 2},
    {.tipo = cobBancoSulcredi, .nomeClasse = "TOrviBancoSulcredi", .classe = TOrviClasseLayout::Sulcredi,
     .numero = 322, .nome = "SULCREDI",
     .nossoNumero = 11, .conta = 5, .carteira = 2, .versaoArquivo = 103, .versaoLote = 60},
    {.tipo = cobBancoCredisan, .nomeClasse = "TOrviBancoCredisan", .classe = TOrviClasseLayout::Credisan,
     .numero = 89, .digito = 2, .nome = "CREDISANCED",
     .nossoNumero = 7, .conta = 7, .carteira = 1, .moraAceitos = "2", .tiposRetorno400 = "17"},
    {.tipo = cobBancoSofisa, .nomeClasse = "TOrviBancoSofisa", .classe = TOrviClasseLayout::Sofisa, .numero = 637, .digito = 9, .nome = "Banco Sofisa",
     .carteira = 3},
    {.tipo = cobBancoVortx, .nomeClasse = "TOrviBancoVortx", .classe = TOrviClasseLayout::Vortx, .numero = 310, .nome = "VORTX", .nossoNumero = 11,
     .conta = 9, .carteira = 3, .moraAceitos = "012"},
    {.tipo = cobBancoAsaas, .nomeClasse = "TOrviBancoAsaas", .classe = TOrviClasseLayout::Asaas, .numero = 461, .digito = 8, .nome = "ASAAS",
     .nossoNumero = 9, .conta = 7, .carteira = 2},
};

static_assert(std::size(kBancos) == kTipoCobrancaCount, "one row per layout kind");

constexpr bool EmOrdem() {
    for (int i = 0; i < kTipoCobrancaCount; ++i)
        if (static_cast<int>(kBancos[i].tipo) != i) return false;
    return true;
}
static_assert(EmOrdem(), "rows in the ordinal order of the kinds");

}  // namespace

std::span<const TOrviIdentidadeBanco> TabelaDeBancos() { return kBancos; }

const TOrviIdentidadeBanco& IdentidadeDoBanco(TOrviTipoCobranca tipo) {
    const int i = static_cast<int>(tipo);
    return kBancos[i >= 0 && i < kTipoCobrancaCount ? i : 0];
}

std::span<const detail::Registro* const> RegistrosDasRemessas() {
    static constexpr const detail::Registro* kRegistros[] = {
        &detail::cnab240::kHeaderArquivo,
        &detail::cnab240::kHeaderLote,
        &detail::cnab240::kTrailerLote,
        &detail::cnab240::kTrailerArquivo,
        &detail::cnab240::kSegmentoP,
        &detail::cnab240::kSegmentoQ,
        &detail::cnab240::kSegmentoR,
        &detail::cnab240::kSegmentoT,
        &detail::cnab240::kSegmentoU,
        &detail::cnab400::kHeader,
        &detail::cnab400::kTrailer,
        &detail::ailos400::kHeader,
        &detail::ailos400::kDetalhe,
        &detail::ailos400::kMulta,
        &detail::ailos400::kTrailer,
        &detail::ailos400::kRetornoHeader,
        &detail::ailos400::kRetornoDetalhe,
        &detail::ailos240::kHeaderArquivo,
        &detail::ailos240::kHeaderLote,
        &detail::ailos240::kSegmentoP,
        &detail::ailos240::kSegmentoQ,
        &detail::ailos240::kSegmentoR,
        &detail::ailos240::kSegmentoS,
        &detail::ailos240::kTrailerLote,
        &detail::ailos240::kTrailerArquivo,
        &detail::credisis400::kHeader,
        &detail::credisis400::kHeader7,
        &detail::credisis400::kDetalhe7,
        &detail::credisis400::kDetalhe1,
        &detail::credisis400::kMulta,
        &detail::credisis400::kTrailer,
        &detail::credisis240::kHeaderArquivo,
        &detail::credisis240::kHeaderLote,
        &detail::credisis240::kSegmentoP,
        &detail::credisis240::kSegmentoQ,
        &detail::credisis240::kSegmentoR,
        &detail::credisis240::kTrailerLote,
        &detail::credisis240::kTrailerArquivo,
        &detail::unicredrs240::kSegmentoP,
        &detail::unicredrs240::kSegmentoQ,
        &detail::unicredrs240::kSegmentoR,
        &detail::unicredrs400::kDetalhe,
        &detail::unicredrs400::kMensagens,
        &detail::unicredes240::kHeaderArquivo,
        &detail::unicredes240::kHeaderLote,
        &detail::unicredes240::kSegmentoP,
        &detail::unicredes400::kDetalhe,
        &detail::unicredsc400::kDetalhe,
        &detail::cresolscrs400::kHeader,
        &detail::cresolscrs400::kDetalhe,
        &detail::cresolscrs400::kMensagem,
        &detail::cresolscrs400::kTrailer,
        &detail::cresol240::kSegmentoP,
        &detail::cresol240::kSegmentoQ,
        &detail::cresol240::kSegmentoR,
        &detail::uniprime400::kHeader,
        &detail::uniprime400::kDetalhe,
        &detail::uniprime400::kMensagem,
        &detail::uniprime400::kTrailer,
        &detail::sulcredi240::kHeaderArquivo,
        &detail::sulcredi240::kHeaderLote,
        &detail::sulcredi240::kSegmentoP,
        &detail::sulcredi240::kSegmentoQ,
        &detail::sulcredi240::kSegmentoR,
        &detail::sulcredi240::kTrailerLote,
        &detail::sulcredi240::kTrailerArquivo,
        &detail::bancobrasil240::kTrailerArquivo,
        &detail::bancobrasil240::kSegmentoS,
        &detail::bancobrasil400::kHeader,
        &detail::bancobrasil400::kDetalhe7,
        &detail::bancobrasil400::kDetalhe1,
        &detail::bancobrasil400::kMulta,
        &detail::bancobrasil400::kNegativacao,
        &detail::bradesco400::kDetalhe400,
        &detail::bradesco400::kMensagens400,
        &detail::bradesco400::kAvalista400,
        &detail::moneyplus400::kDetalhe,
        &detail::moneyplus400::kMensagens,
        &detail::moneyplus400::kAvalista,
        &detail::bradesco400::kDetalheBocom400,
        &detail::bradesco400::kRetornoPix,
        &detail::itau400::kHeader,
        &detail::itau400::kDetalhe,
        &detail::itau400::kMulta,
        &detail::itau400::kPix,
        &detail::itau400::kEmailAvalista,
        &detail::itau400::kDetalhe61,
        &detail::itau400::kMensagens62,
        &detail::itau400::kRetornoHeader,
        &detail::itau400::kRetornoDetalhe,
        &detail::sofisaitau400::kHeader,
        &detail::sofisaitau400::kDetalhe,
        &detail::sofisaitau400::kMensagens,
        &detail::sicredi400::kHeader,
        &detail::sicredi400::kDetalheA,
        &detail::sicredi400::kDetalheC,
        &detail::sicredi400::kMensagens,
        &detail::sicredi400::kInformativo,
        &detail::sicredi400::kAvalista,
        &detail::sicredi400::kDesconto2,
        &detail::sicredi400::kPix,
        &detail::sicredi400::kTrailer,
        &detail::sicredi240::kHeaderArquivo,
        &detail::sicredi240::kHeaderLote,
        &detail::sicredi240::kSegmentoP,
        &detail::sicredi240::kSegmentoQ,
        &detail::sicredi240::kSegmentoR,
        &detail::sicredi240::kSegmentoY,
        &detail::sicredi240::kTrailerLote,
        &detail::sicredi240::kTrailerArquivo,
        &detail::sisprime400::kHeader,
        &detail::sisprime400::kDetalhe,
        &detail::sisprime400::kMensagens,
        &detail::sisprime400::kTrailer,
        &detail::sicoob400::kHeader,
        &detail::sicoob400::kDetalhe,
        &detail::sicoob400::kTrailer,
        &detail::sicoob240::kHeaderArquivo,
        &detail::sicoob240::kHeaderLote,
        &detail::sicoob240::kSegmentoP,
        &detail::sicoob240::kSegmentoQ,
        &detail::sicoob240::kSegmentoR,
        &detail::sicoob240::kSegmentoS,
        &detail::sicoob240::kTrailerLote,
        &detail::sicoob240::kTrailerArquivo,
        &detail::bradescosicoob400::kHeader,
        &detail::bradescosicoob400::kDetalhe,
        &detail::bradescosicoob400::kMensagens,
        &detail::bradescosicoob400::kTrailer,
        &detail::brasilsicoob240::kHeader,
        &detail::brasilsicoob240::kSegmentoP,
        &detail::brasilsicoob240::kSegmentoQ,
        &detail::brasilsicoob240::kTrailer,
        &detail::credisan400::kHeader,
        &detail::credisan400::kDetalhe,
        &detail::credisan400::kTrailer,
        &detail::caixa400::kHeader,
        &detail::caixa400::kDetalhe,
        &detail::caixa400::kMensagens,
        &detail::caixa240::kHeaderArquivo,
        &detail::caixa240::kHeaderLote,
        &detail::caixa240::kSegmentoP,
        &detail::caixa240::kSegmentoQ,
        &detail::caixa240::kSegmentoR,
        &detail::caixa240::kSegmentoS,
        &detail::caixa240::kTrailerLote,
        &detail::caixa240::kTrailerArquivo,
        &detail::caixasicob240::kHeaderArquivo,
        &detail::caixasicob240::kHeaderLote,
        &detail::caixasicob240::kSegmentoP,
        &detail::caixasicob240::kSegmentoQ,
        &detail::caixasicob240::kSegmentoR,
        &detail::caixasicob240::kTrailerLote,
        &detail::caixasicob240::kTrailerArquivo,
        &detail::caixasicob400::kHeader,
        &detail::caixasicob400::kDetalhe,
        &detail::itau240::kSegmentoP,
        &detail::itau240::kSegmentoQ,
        &detail::itau240::kSegmentoR,
        &detail::bradesco240::kSegmentoR,
        &detail::cnab400::kRetornoHeader,
        &detail::cnab400::kRetornoDetalhe,
        &detail::bancobrasil400::kRetornoHeader,
        &detail::bancobrasil400::kRetorno7,
        &detail::bancobrasil400::kRetorno1,
        &detail::safrabradesco400::kHeader,
        &detail::safrabradesco400::kDetalhe,
        &detail::safrabradesco400::kTrailer,
        &detail::safrabradesco400::kRetornoHeader,
        &detail::safrabradesco400::kRetornoDetalhe,
        &detail::citibank240::kHeaderArquivo,
        &detail::citibank240::kHeaderLote,
        &detail::citibank240::kSegmentoP,
        &detail::citibank240::kSegmentoQ,
        &detail::santander240::kHeaderArquivo,
        &detail::santander240::kHeaderLote,
        &detail::santander240::kSegmentoP,
        &detail::santander240::kSegmentoQ,
        &detail::santander240::kSegmentoR,
        &detail::santander240::kSegmentoY03,
        &detail::santander240::kSegmentoS,
        &detail::santander240::kTrailerLote,
        &detail::santander240::kTrailerArquivo,
        &detail::santander400::kHeader,
        &detail::santander400::kDetalhe,
        &detail::santander400::kPix,
        &detail::santander400::kMensagens,
        &detail::santander400::kTrailer,
        &detail::sofisasantander400::kHeader,
        &detail::sofisasantander400::kDetalhe,
        &detail::sofisasantander400::kMensagens,
        &detail::hsbc400::kHeader,
        &detail::hsbc400::kDetalhe,
        &detail::safra240::kHeaderArquivo,
        &detail::safra240::kHeaderLote,
        &detail::safra240::kSegmentoP,
        &detail::safra240::kSegmentoQ,
        &detail::safra240::kSegmentoR,
        &detail::safra240::kTrailerLote,
        &detail::safra400::kHeader,
        &detail::safra400::kDetalhe,
        &detail::safra400::kTrailer,
        &detail::pine400::kHeader,
        &detail::pine400::kDetalhe,
        &detail::pine400::kMensagens,
        &detail::pine400::kNFe,
        &detail::pine400::kAvalista,
        &detail::pine400::kRetornoHeader,
        &detail::pine400::kRetornoDetalhe,
        &detail::alfa400::kDetalhe,
        &detail::alfa400::kMensagens,
        &detail::c6400::kHeader,
        &detail::c6400::kDetalhe,
        &detail::c6400::kMensagens,
        &detail::rendimento400::kHeader,
        &detail::rendimento400::kDetalhe,
        &detail::rendimento400::kMensagens,
        &detail::inter400::kHeader,
        &detail::inter400::kDetalhe,
        &detail::inter400::kEmail,
        &detail::inter400::kAvalista,
        &detail::inter400::kTrailer,
        &detail::bs2400::kHeader,
        &detail::bs2400::kDetalhe,
        &detail::bs2400::kDetalhe2,
        &detail::btg240::kArquivo,
        &detail::btg240::kLote,
        &detail::btg240::kSegmentoP,
        &detail::btg240::kSegmentoQ,
        &detail::btg240::kSegmentoR,
        &detail::btg240::kSegmentoS,
        &detail::btg240::kTrailerLote,
        &detail::btg240::kTrailerArquivo,
        &detail::abcbrasil400::kHeader,
        &detail::abcbrasil400::kDetalhe,
        &detail::abcbrasil400::kAvalista,
        &detail::abcbrasil400::kMensagem,
        &detail::abcbrasil400::kNFe,
        &detail::abcbrasil400::kTrailer,
        &detail::abcbrasil240::kHeaderArquivo,
        &detail::abcbrasil240::kHeaderLote,
        &detail::abcbrasil240::kSegmentoP,
        &detail::abcbrasil240::kSegmentoQ,
        &detail::abcbrasil240::kSegmentoR,
        &detail::abcbrasil240::kSegmentoS,
        &detail::abcbrasil240::kSegmentoY52,
        &detail::abcbrasil240::kTrailerLote,
        &detail::abcbrasil240::kTrailerArquivo,
        &detail::amazonia240::kHeaderArquivo,
        &detail::amazonia240::kHeaderLote,
        &detail::amazonia240::kSegmentoP,
        &detail::amazonia240::kSegmentoQ,
        &detail::amazonia240::kSegmentoR,
        &detail::amazonia240::kTrailerLote,
        &detail::amazonia240::kTrailerArquivo,
        &detail::banestes400::kHeader,
        &detail::banestes400::kDetalhe,
        &detail::banestes400::kTrailer,
        &detail::banestes240::kHeaderArquivo,
        &detail::banestes240::kHeaderLote,
        &detail::banestes240::kSegmentoP,
        &detail::banestes240::kSegmentoQ,
        &detail::banestes240::kSegmentoR,
        &detail::banestes240::kSegmentoS,
        &detail::banestes240::kTrailerLote,
        &detail::banestes240::kTrailerArquivo,
        &detail::daycoval400::kHeader,
        &detail::daycoval400::kDetalhe,
        &detail::daycoval400::kMensagem,
        &detail::daycoval400::kNFe,
        &detail::daycoval400::kTrailer,
        &detail::banrisul400::kHeader,
        &detail::banrisul400::kDetalhe,
        &detail::banrisul400::kTrailer,
        &detail::banrisul240::kHeaderArquivo,
        &detail::banrisul240::kHeaderLote,
        &detail::banrisul240::kSegmentoP,
        &detail::banrisul240::kSegmentoQ,
        &detail::banrisul240::kSegmentoR,
        &detail::banrisul240::kSegmentoY04,
        &detail::banrisul240::kSegmentoY52,
        &detail::banrisul240::kTrailerLote,
        &detail::banrisul240::kTrailerArquivo,
        &detail::nordeste400::kHeader,
        &detail::nordeste400::kDetalhe,
        &detail::brb400::kDetalhe,
        &detail::bic400::kHeader,
        &detail::bic400::kDetalhe1,
        &detail::bic400::kDetalhe2,
        &detail::mercantil400::kHeader,
        &detail::mercantil400::kDetalhe,
        &detail::banese400::kHeader,
        &detail::banese400::kDetalhe,
        &detail::banese240::kHeaderArquivo,
        &detail::banese240::kHeaderLote,
        &detail::banese240::kSegmentoP,
        &detail::banese240::kSegmentoQ,
        &detail::banese240::kSegmentoR,
        &detail::banese240::kTrailerLote,
        &detail::banese240::kTrailerArquivo,
        &detail::pefisa400::kHeader,
        &detail::pefisa400::kDetalhe,
        &detail::fibra400::kHeader,
        &detail::fibra400::kDetalhe,
        &detail::fibra400::kNFe,
        &detail::fibra400::kAvalista,
        &detail::industrial400::kHeader,
        &detail::industrial400::kDetalhe,
        &detail::sofisa400::kHeader,
        &detail::sofisa400::kDetalhe,
        &detail::sofisa400::kMensagens,
        &detail::vortx400::kHeader,
        &detail::vortx400::kDetalhe,
    };
    return kRegistros;
}

std::string ChaveDaConta(TOrviTipoCobranca tipo, const TOrviCedente& cedente, const std::string& carteira) {
    try {
        TOrviBoleto b;
        b.Banco().SetTipoCobranca(tipo);
        TOrviCedente& c = b.Cedente();
        c.TipoInscricao = cedente.TipoInscricao;
        c.SetCNPJCPF(cedente.CNPJCPF());
        c.SetAgencia(cedente.Agencia());
        c.AgenciaDigito = cedente.AgenciaDigito;
        c.SetConta(cedente.Conta());
        c.ContaDigito = cedente.ContaDigito;
        c.Convenio = cedente.Convenio;
        c.CodigoCedente = cedente.CodigoCedente;
        c.Modalidade = cedente.Modalidade;
        c.Operacao = cedente.Operacao;
        c.CodigoTransmissao = cedente.CodigoTransmissao;
        c.DigitoVerificadorAgenciaConta = cedente.DigitoVerificadorAgenciaConta;
        TOrviTitulo& t = b.CriarTituloNaLista();
        t.SetCarteira(carteira);
        t.SetNossoNumero("1");
        t.SetValorDocumento(platform::sys::Currency::FromString("1,00"));
        t.SetVencimento(platform::sys::EncodeDate(2030, 1, 1));
        const std::string barras = b.Banco().MontarCodigoBarras(t);
        return barras.size() == 44 ? barras.substr(19) : std::string();
    } catch (const std::exception&) {
        return {};
    }
}

}  // namespace boleto
