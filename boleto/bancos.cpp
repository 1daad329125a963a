// One row per layout kind, in the ordinal order of TOrviTipoCobranca.
#include "boleto/bancos.h"

#include <iterator>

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
#include "boleto/detail/cnab240registros.h"
#include "boleto/detail/cnab400registros.h"

namespace boleto {

namespace {

// Holds the fixed identity of every layout kind and answers two lookups: the row of a kind, and
// the list of record descriptions the layouts use. The kind's ordinal is the row index, so
// IdentidadeDoBanco needs no search, and the two static_asserts below stop the build when table
// and enumeration disagree. Row 0, cobNenhum, sets nothing but its kind and doubles as the answer
// for values out of range. A field a row leaves out takes the default declared in
// TOrviIdentidadeBanco, and the fields a row does name must follow that struct's declaration
// order. All data here is constant and lives as long as the program.
constexpr TOrviIdentidadeBanco kBancos[] = {
    {.tipo = cobNenhum},
    {.tipo = cobBancoDoBrasil, .nomeClasse = "TOrviBancoBrasil", .classe = TOrviClasseLayout::Brasil, .numero = 1,
     .digito = 9, .nome = "Banco do Brasil", .nossoNumero = 0, .conta = 12, .carteira = 2, .moraAceitos = "123"},
    {.tipo = cobSantander, .nomeClasse = "TOrviBancoSantander", .classe = TOrviClasseLayout::Santander, .numero = 33,
     .digito = 7, .nome = "BANCO SANTANDER", .nossoNumero = 12, .conta = 11, .carteira = 3, .versaoArquivo = 40,
     .versaoLote = 30, .moraAceitos = "123456", .moduloFinal = 9, .densidade = "0"},
    {.tipo = cobCaixaEconomica, .nomeClasse = "TOrviCaixaEconomica", .classe = TOrviClasseLayout::Caixa, .numero = 104,
     .nome = "Caixa Economica Federal", .nossoNumero = 15, .agencia = 5, .carteira = 2, .versaoArquivo = 50,
     .versaoLote = 30, .moraAceitos = "123",
     .orientacao = "SAC CAIXA: 0800 726 0101 (informações, reclamações, sugestões e elogios) \r\n"
                   "Para pessoas com deficiência auditiva ou de fala: 0800 726 2492 \r\n"
                   "Ouvidoria: 0800 725 7474 - www.caixa.gov.br"},
    {.tipo = cobCaixaSicob, .nomeClasse = "TOrviCaixaEconomicaSICOB", .classe = TOrviClasseLayout::CaixaSicob,
     .numero = 104, .nome = "Caixa Economica Federal", .nossoNumero = 0, .agencia = 5, .conta = 8,
     .orientacao = "SAC CAIXA: 0800 726 0101 (informações, reclamações, sugestões e elogios) \r\n"
                   "Para pessoas com deficiência auditiva ou de fala: 0800 726 2492 \r\n"
                   "Ouvidoria: 0800 725 7474\r\n"
                   " www.caixa.gov.br "},
    {.tipo = cobBradesco, .nomeClasse = "TOrviBancoBradesco", .classe = TOrviClasseLayout::Bradesco, .numero = 237,
     .digito = 2, .nome = "BRADESCO", .nossoNumero = 11, .conta = 7, .carteira = 2, .versaoArquivo = 84,
     .versaoLote = 42, .moraAceitos = "123", .codParametroMovimento = "MX", .moduloFinal = 7, .densidade = "06250"},
    {.tipo = cobItau, .nomeClasse = "TOrviBancoItau", .classe = TOrviClasseLayout::Itau, .numero = 341, .digito = 7,
     .nome = "BANCO ITAU SA", .nossoNumero = 8, .conta = 5, .carteira = 3, .numeroDocumento = 10, .versaoArquivo = 40,
     .versaoLote = 30, .moraAceitos = "123590919305", .moduloInicial = 1, .moduloFinal = 2, .densidade = "0"},
    {.tipo = cobBancoMercantil, .nomeClasse = "TOrviBancoMercantil", .numero = 389, .digito = 1,
     .nome = "Banco Mercantil", .nossoNumero = 6, .carteira = 2},
    {.tipo = cobSicred, .nomeClasse = "TOrviBancoSicredi", .numero = 748, .digito = 10, .nome = "Sicredi",
     .nossoNumero = 5, .conta = 5, .carteira = 1, .versaoArquivo = 81, .versaoLote = 40, .moraAceitos = "AB0123",
     .geracaoAceitos = "023456789"},
    {.tipo = cobBancoob, .nomeClasse = "TOrviBancoSicoob", .numero = 756, .nome = "SICOOB", .nossoNumero = 9,
     .conta = 12, .carteira = 1, .versaoArquivo = 81, .versaoLote = 40, .moraAceitos = "0123"},
    {.tipo = cobBanrisul, .nomeClasse = "TOrviBanrisul", .numero = 41, .digito = 8, .nome = "Banrisul",
     .nossoNumero = 8, .conta = 12, .carteira = 1, .versaoArquivo = 40, .versaoLote = 20, .moraAceitos = "0123",
     .orientacao = "SAC       BANRISUL - 0800 646 1515\r\nOUVIDORIA BANRISUL - 0800 644 2200"},
    {.tipo = cobBanestes, .nomeClasse = "TOrviBancoBanestes", .classe = TOrviClasseLayout::Banestes, .numero = 21,
     .digito = 3, .nome = "Banestes", .nossoNumero = 8, .agencia = 3, .conta = 11, .carteira = 2, .versaoArquivo = 40,
     .versaoLote = 40, .moraAceitos = "01239"},
    {.tipo = cobHSBC, .nomeClasse = "TOrviBancoHSBC", .classe = TOrviClasseLayout::HSBC, .numero = 399, .digito = 9, .nome = "HSBC", .nossoNumero = 13,
     .conta = 5, .carteira = 3},
    {.tipo = cobBancoDoNordeste, .nomeClasse = "TOrviBancoNordeste", .numero = 4, .digito = 3,
     .nome = "Banco do Nordeste", .nossoNumero = 7, .conta = 7, .carteira = 2},
    {.tipo = cobBRB, .nomeClasse = "TOrviBancoBRB", .numero = 70, .digito = 1, .nome = "BRB", .nossoNumero = 12,
     .agencia = 3, .conta = 6, .carteira = 3, .versaoArquivo = 75},
    {.tipo = cobBicBanco, .nomeClasse = "TOrviBancoBic", .numero = 237, .digito = 2, .nome = "Bradesco",
     .nossoNumero = 6, .conta = 7, .carteira = 2},
    {.tipo = cobBradescoSICOOB, .nomeClasse = "TOrviBancoBradescoSICOOB", .numero = 237, .digito = 2,
     .nome = "Bradesco", .nossoNumero = 6, .conta = 7, .carteira = 2, .correspondente = 756},
    {.tipo = cobBancoSafra, .nomeClasse = "TOrviBancoSafra", .classe = TOrviClasseLayout::Safra, .numero = 422,
     .digito = 7, .nome = "Banco Safra", .nossoNumero = 9, .agencia = 5, .conta = 8, .carteira = 1,
     .versaoArquivo = 87, .versaoLote = 45},
    {.tipo = cobSafraBradesco, .nomeClasse = "TOrviBancoSafraBradesco", .classe = TOrviClasseLayout::SafraBradesco,
     .numero = 237, .digito = 2, .nome = "Banco Safra", .nossoNumero = 9, .conta = 7, .carteira = 2,
     .correspondente = 422, .moduloFinal = 7},
    {.tipo = cobBancoCECRED, .nomeClasse = "TOrviBancoAilos", .numero = 85, .nome = "AILOS", .nossoNumero = 17,
     .conta = 8, .carteira = 2, .versaoArquivo = 87, .versaoLote = 45},
    {.tipo = cobBancoDaAmazonia, .nomeClasse = "TOrviBancoAmazonia", .numero = 3, .digito = 5,
     .nome = "Banco da Amazônia", .nossoNumero = 16, .agencia = 3, .conta = 7, .carteira = 3, .moraAceitos = "123"},
    {.tipo = cobBancoDoBrasilSICOOB, .nomeClasse = "TOrviBancoBrasilSICOOB", .numero = 1, .digito = 9,
     .nome = "Banco do Brasil", .nossoNumero = 7, .conta = 8, .carteira = 2, .correspondente = 756},
    {.tipo = cobUniprime, .nomeClasse = "TOrviBancoUniprime", .numero = 99, .digito = 10, .nome = "Uniprime",
     .nossoNumero = 11, .conta = 7, .carteira = 2},
    {.tipo = cobUnicredRS, .nomeClasse = "TOrviBancoUnicredRS", .numero = 91, .digito = 4, .nome = "UNICRED",
     .conta = 7, .carteira = 3, .codParametroMovimento = "113", .moduloFinal = 7},
    {.tipo = cobBanese, .nomeClasse = "TOrviBancoBanese", .numero = 47, .digito = 7, .nome = "Banese",
     .nossoNumero = 9, .agencia = 2, .conta = 9, .carteira = 2},
    {.tipo = cobCrediSIS, .nomeClasse = "TOrviBancoCredisis", .numero = 97, .digito = 3, .nome = "CrediSIS",
     .nossoNumero = 6, .conta = 12, .carteira = 2, .moraAceitos = "123"},
    {.tipo = cobUnicredES, .nomeClasse = "TOrviBancoUnicredES", .numero = 136, .digito = 8,
     .nome = "UNICRED DO BRASIL", .carteira = 2, .versaoArquivo = 85, .versaoLote = 44, .moraAceitos = "125",
     .codParametroMovimento = "000", .moduloFinal = 9},
    {.tipo = cobBancoCresolSCRS, .nomeClasse = "TOrviBancoCresolSCRS", .numero = 237, .digito = 2, .nome = "Bradesco",
     .nossoNumero = 11, .agencia = 5, .conta = 7, .carteira = 2, .correspondente = 133},
    {.tipo = cobCitiBank, .nomeClasse = "TOrviBancoCitiBank", .classe = TOrviClasseLayout::CitiBank, .numero = 745, .digito = 5, .nome = "CITIBANK",
     .nossoNumero = 11, .agencia = 5, .conta = 12, .carteira = 3},
    {.tipo = cobBancoABCBrasil, .nomeClasse = "TOrviBancoABCBrasil", .numero = 246, .digito = 2, .nome = "ABC Brasil",
     .conta = 8, .carteira = 3},
    {.tipo = cobDaycoval, .nomeClasse = "TOrviBancoDaycoval", .numero = 707, .digito = 2, .nome = "Banco Daycoval",
     .conta = 7, .carteira = 3, .numeroDocumento = 10},
    {.tipo = cobUniprimeNortePR, .nomeClasse = "TOrviBancoSisprime", .numero = 84, .digito = 1, .nome = "SISPRIME",
     .nossoNumero = 11, .conta = 7, .carteira = 2},
    {.tipo = cobBancoPine, .nomeClasse = "TOrviBancoPine", .classe = TOrviClasseLayout::Pine, .numero = 643, .digito = 2, .nome = "Pine", .conta = 6,
     .carteira = 3},
    {.tipo = cobBancoPineBradesco, .nomeClasse = "TOrviBancoPineBradesco", .classe = TOrviClasseLayout::PineBradesco, .numero = 237, .digito = 2,
     .nome = "Bradesco", .nossoNumero = 11, .conta = 6, .carteira = 2, .correspondente = 643},
    {.tipo = cobUnicredSC, .nomeClasse = "TOrviBancoUnicredSC", .numero = 237, .digito = 2, .nome = "BRADESCO",
     .nossoNumero = 11, .conta = 7, .carteira = 3, .codParametroMovimento = "MX", .moduloFinal = 7},
    {.tipo = cobBancoAlfa, .nomeClasse = "TOrviBancoAlfa", .classe = TOrviClasseLayout::Alfa, .numero = 25, .digito = 2, .nome = "BANCO ALFA S.A.",
     .nossoNumero = 11, .agencia = 5, .conta = 7, .carteira = 2, .codParametroMovimento = "32", .moduloFinal = 7},
    {.tipo = cobBancoDoBrasilAPI, .nomeClasse = "TOrviBancoBrasil", .classe = TOrviClasseLayout::Brasil, .numero = 1,
     .digito = 9, .nome = "Banco do Brasil", .nossoNumero = 0, .conta = 12, .carteira = 2, .moraAceitos = "123"},
    {.tipo = cobBancoDoBrasilWS, .nomeClasse = "TOrviBancoBrasil", .classe = TOrviClasseLayout::Brasil, .numero = 1,
     .digito = 9, .nome = "Banco do Brasil", .nossoNumero = 0, .conta = 12, .carteira = 2, .moraAceitos = "123"},
    {.tipo = cobBancoCresol, .nomeClasse = "TOrviBancoCresol", .numero = 133, .digito = 3, .nome = "Cresol",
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
     .digito = 9, .nome = "Pense Bank", .nossoNumero = 0, .conta = 12, .carteira = 2, .moraAceitos = "0123"},
    {.tipo = cobBTGPactual, .nomeClasse = "TOrviBancoBTGPactual", .numero = 208, .digito = 1, .nome = "BTG Pactual",
     .nossoNumero = 11, .conta = 7, .carteira = 2, .numeroDocumento = 20, .versaoArquivo = 103, .versaoLote = 60,
     .moduloFinal = 7, .densidade = "01600"},
    {.tipo = cobBancoOriginal, .nomeClasse = "TOrviBancoOriginal", .numero = 212, .digito = 7, .nome = "ORIGINAL",
     .conta = 7, .carteira = 3},
    {.tipo = cobBancoVotorantim, .nomeClasse = "TOrviBancoVotorantim", .numero = 655, .digito = 6,
     .nome = "Banco Votorantim", .agencia = 5, .carteira = 3, .versaoArquivo = 87, .versaoLote = 45},
    {.tipo = cobBancoPefisa, .nomeClasse = "TOrviBancoPefisa", .numero = 174, .nome = "PEFISA", .conta = 12,
     .carteira = 2, .versaoArquivo = 22, .moduloInicial = 2, .moduloFinal = 7},
    {.tipo = cobBancoFibra, .nomeClasse = "TOrviBancoFibra", .numero = 224, .nome = "FIBRA", .conta = 9, .carteira = 3,
     .versaoArquivo = 22, .orientacao = "TÍTULO CEDIDO AO BANCO FIBRA SA A SER PAGO APENAS POR ESTE BOLETO."},
    {.tipo = cobBancoSofisaItau, .nomeClasse = "TOrviBancoSofisaItau", .classe = TOrviClasseLayout::SofisaItau,
     .numero = 341, .digito = 7, .nome = "BANCO SOFISA SA", .nossoNumero = 8, .conta = 5, .carteira = 3,
     .numeroDocumento = 10, .versaoArquivo = 40, .versaoLote = 30, .moraAceitos = "123590919305", .correspondente = 637,
     .moduloInicial = 1, .moduloFinal = 2, .densidade = "0"},
    {.tipo = cobBancoIndustrialBrasil, .nomeClasse = "TOrviBancoIndustrialBrasil", .numero = 604, .digito = 1,
     .nome = "BCO INDUSTRIAL", .conta = 7, .carteira = 3},
    {.tipo = cobBancoAthenaBradesco, .nomeClasse = "TOrviBancoAthenaBradesco",
     .classe = TOrviClasseLayout::AthenaBradesco, .numero = 237, .digito = 2, .nome = "BRADESCO", .nossoNumero = 11,
     .conta = 7, .carteira = 2, .versaoArquivo = 84, .versaoLote = 42, .moraAceitos = "123",
     .codParametroMovimento = "MX", .moduloFinal = 7, .densidade = "06250"},
    {.tipo = cobBancoQITechSCD, .nomeClasse = "TOrviBancoQITechSCD", .classe = TOrviClasseLayout::QITechSCD,
     .numero = 329, .digito = 2, .nome = "QI SCD", .nossoNumero = 11, .conta = 7, .carteira = 2, .versaoArquivo = 84,
     .versaoLote = 42, .moraAceitos = "123", .codParametroMovimento = "MX", .moduloFinal = 7, .densidade = "06250"},
    {.tipo = cobBancoUY3, .nomeClasse = "TOrviBancoUY3", .classe = TOrviClasseLayout::Bradesco, .numero = 457,
     .digito = 2, .nome = "UY3", .nossoNumero = 11, .conta = 7, .carteira = 2, .versaoArquivo = 84, .versaoLote = 42,
     .moraAceitos = "123", .codParametroMovimento = "MX", .moduloFinal = 7, .densidade = "06250"},
    {.tipo = cobBancoBocomBBM, .nomeClasse = "TOrviBancoBocomBBM", .classe = TOrviClasseLayout::BocomBBM,
     .numero = 237, .digito = 2, .nome = "BRADESCO", .nossoNumero = 11, .conta = 7, .carteira = 2, .versaoArquivo = 84,
     .versaoLote = 42, .moraAceitos = "123", .correspondente = 107, .codParametroMovimento = "MX", .moduloFinal = 7,
     .densidade = "01600000",
     .orientacao = "Crédito cedido ao BANCO BOCOM BBM S/A. Pagamento somente por este boleto."},
    {.tipo = cobBancoSicoob, .nomeClasse = "TOrviBancoSicoob", .numero = 756, .nome = "SICOOB", .nossoNumero = 9,
     .conta = 12, .carteira = 1, .versaoArquivo = 81, .versaoLote = 40, .moraAceitos = "0123"},
    {.tipo = cobBancoSisprime, .nomeClasse = "TOrviBancoSisprime", .numero = 84, .digito = 1, .nome = "SISPRIME",
     .nossoNumero = 11, .conta = 7, .carteira = 2},
    {.tipo = cobBancoAilos, .nomeClasse = "TOrviBancoAilos", .numero = 85, .nome = "AILOS", .nossoNumero = 17,
     .conta = 8, .carteira = 2, .versaoArquivo = 87, .versaoLote = 45},
    {.tipo = cobBancoCora, .nomeClasse = "TOrviBancoCora", .numero = 403, .digito = 9, .nome = "CORA", .carteira = 2},
    {.tipo = cobBancoSulcredi, .nomeClasse = "TOrviBancoSulcredi", .numero = 322, .nome = "SULCREDI",
     .nossoNumero = 11, .conta = 5, .carteira = 2, .versaoArquivo = 103, .versaoLote = 60},
    {.tipo = cobBancoCredisan, .nomeClasse = "TOrviBancoCredisan", .numero = 89, .digito = 2, .nome = "CREDISANCED",
     .nossoNumero = 7, .conta = 7, .carteira = 1, .moraAceitos = "2"},
    {.tipo = cobBancoSofisa, .nomeClasse = "TOrviBancoSofisa", .numero = 637, .digito = 9, .nome = "Banco Sofisa",
     .carteira = 3},
    {.tipo = cobBancoVortx, .nomeClasse = "TOrviBancoVortx", .numero = 310, .nome = "VORTX", .nossoNumero = 11,
     .conta = 9, .carteira = 3, .moraAceitos = "012"},
    {.tipo = cobBancoAsaas, .nomeClasse = "TOrviBancoAsaas", .numero = 461, .digito = 8, .nome = "ASAAS",
     .nossoNumero = 9, .conta = 7, .carteira = 2},
};

// The array is declared without a size, so its length is simply the number of rows written, and a
// forgotten row would otherwise go unnoticed until a lookup. A new kind therefore needs its
// enumerator, a matching kTipoCobrancaCount and a row here, all in the same change. This check
// comes before the order check because EmOrdem runs up to kTipoCobrancaCount: with a row too few
// it would index past the end, and the build would stop on that instead of on this message. Equal
// counts alone do not prove that each row sits in its place.
static_assert(std::size(kBancos) == kTipoCobrancaCount, "one row per layout kind");

// Compares each row's own tipo with its index, which is why every row repeats its kind although
// the position already implies it. Because index and ordinal must match one by one, a swap, a gap
// and a duplicate all fail: with cobItau, ordinal 6, written in rows 6 and 7, the pass at i = 7
// finds 6 and returns false. It is constexpr so that the static_assert after it can evaluate it
// during the build; no runtime code has to call it.
constexpr bool EmOrdem() {
    // The count from the enumeration is the bound here, not the size of the array; the assert
    // above has already made the two equal. The loop starts at 0, so the cobNenhum row is checked
    // too, and IdentidadeDoBanco depends on finding that row first. The comparison needs the cast
    // to int because the index is a plain number while tipo is an enumerator.
    for (int i = 0; i < kTipoCobrancaCount; ++i)
        if (static_cast<int>(kBancos[i].tipo) != i) return false;
    // Reached only when every index matched, so true means that kBancos[k].tipo has ordinal k for
    // each kind, the exact property that lets a lookup index the table directly.
    return true;
}
// Without this check a misplaced row would still compile and hand one bank's identity to another.
// Swap the rows of cobBancoDoBrasil and cobSantander, for example, and a request for cobSantander,
// ordinal 2, would get number 1 instead of 33; the base MontarCodigoBarras writes the layout's
// number as the first three digits, so the bar code would begin with 001 rather than 033. A row
// for a new kind must go at the position of its enumerator, which is not necessarily the end of
// the table.
static_assert(EmOrdem(), "rows in the ordinal order of the kinds");

}  // namespace

// Gives the whole table as a view, without copying; the rows have static storage, so the span and
// references into it stay valid for the whole run. A caller that walks it meets the cobNenhum row
// first and has to skip it if it wants real banks. The bank number is not a key: 237 belongs to
// cobBradesco, cobBicBanco, cobSafraBradesco and others, some of which name a second bank in
// correspondente, such as 422 for cobSafraBradesco. A search by number must decide which of the
// matching rows it wants; only tipo tells them apart.
std::span<const TOrviIdentidadeBanco> TabelaDeBancos() { return kBancos; }

// Finds a row by position in constant time and returns a reference into the static table, so the
// caller neither owns nor frees it. It has no failure result: an unknown kind yields the cobNenhum
// row, and a caller that must tell the difference can compare the returned tipo with the one it
// asked for. Different kinds may share a layout class and still need their own rows: cobBancoUY3
// uses the Bradesco class but carries number 457, and the three Banco do Brasil kinds differ in
// nothing but tipo.
const TOrviIdentidadeBanco& IdentidadeDoBanco(TOrviTipoCobranca tipo) {
    // The conversion to a signed int lets the range test on the next line catch values below zero
    // as well as values past the last kind. Such values can come from a cast of a stored or
    // received number, since an enumeration variable is not limited to its named enumerators.
    const int i = static_cast<int>(tipo);
    // Both bounds are tested before the index is used, because the conditional picks the subscript
    // first and the table is read after that. Ordinal 5 gives the cobBradesco row; -1 fails the
    // first test and kTipoCobrancaCount itself fails the second, so both give row 0. The upper
    // bound is exclusive: the last valid ordinal is kTipoCobrancaCount - 1. Row 0 must remain the
    // neutral cobNenhum row, or a bad kind would silently take on the identity of a real bank.
    return kBancos[i >= 0 && i < kTipoCobrancaCount ? i : 0];
}

// Gathers pointers to the record descriptions of the generic CNAB 240 and 400 layouts and of the
// individual banks, so that a caller can go through them in one loop without knowing the bank
// namespaces. Despite the name it is not limited to remittances: the kRetorno entries and the
// generic segments T and U describe records of return files. The entries are pointers to the
// shared descriptions, not copies, so what a caller sees through the list is the same object the
// layout's own header declares.
std::span<const detail::Registro* const> RegistrosDasRemessas() {
    // The length follows from the entries, so adding a record means adding its address here; a
    // description left out does not reach the callers of this list, and unlike kBancos the list
    // has no count or order check. Position carries no meaning either: the moneyplus400 records
    // stand between two groups of bradesco400 ones, and the generic CNAB 400 return records come
    // well after the generic header and trailer. Names such as kHeader and kDetalhe repeat from
    // bank to bank, so the namespace is what selects the record. Being constexpr, the array is
    // ready before any code runs, whatever the order of static initialisation.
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
    };
    // The array converts to a span that carries its address and length but does not own the
    // elements. That is why kRegistros has to be static: an ordinary local array would be gone on
    // return and leave the span dangling. Each call returns a view of the same array, so calling
    // it repeatedly costs nothing beyond the pointer and the length, and the const on the pointers
    // keeps callers from replacing entries.
    return kRegistros;
}

}  // namespace boleto
