/*
 * Builds the PAF-ECF parameter report as a list of text lines carrying the printer's markup tags,
 * and sends it out as one management report. ImprimeConfiguracaoPAF takes the identification and
 * the column count from the printer, and LinhasConfiguracaoPAF turns them into text without
 * touching the device. The lines keep a fixed order: title, two wrapped paragraphs, the program's
 * identification, its working modes, then the yes/no parameters grouped by requirement. The labels
 * share one width that changes halfway, so the place where a line is added decides its layout.
 */
#include "pos/paf/configuracao.h"

#include "pos/core/nfce.h"

#include <fiscal/paf/aac.h>

#include <platform/util/text.h>

namespace pos::paf {

namespace util = platform::util;

namespace {

// Paragraphs wrapped at blanks to the printer's columns.
void Paragrafo(std::vector<std::string>& l, const std::string& texto, std::size_t colunas) {
    // Holds the line being built. It goes out when the next word would not fit, and what remains
    // goes out after the loop.
    std::string linha;
    for (const std::string& palavra : util::SplitString(texto, " ")) {
        // Consecutive blanks split into empty words; skipping them keeps a double blank from
        // widening the line.
        if (palavra.empty()) continue;
        // The + 1 is the blank before the word. With 10 columns, words of 4 and 5 letters give 4 +
        // 1 + 5 = 10 and share a line; one letter more starts a new one. A word longer than the
        // line goes out whole, and the empty test keeps a blank line from preceding it.
        if (!linha.empty() && util::Length(linha) + 1 + util::Length(palavra) > colunas) {
            l.push_back(linha);
            linha.clear();
        }
        linha += (linha.empty() ? "" : " ") + palavra;
    }
    // Without this the last line would be lost; a text made of blanks alone adds nothing.
    if (!linha.empty()) l.push_back(linha);
}

}  // namespace

std::vector<std::string> LinhasConfiguracaoPAF(const fiscal::paf::TOrviECFInfoPaf& p, int colunas) {
    // A zero or negative count falls back to 48 columns. The test comes before the cast because a
    // negative number would turn into a huge unsigned width.
    const std::size_t c = colunas > 0 ? static_cast<std::size_t>(colunas) : 48;
    // Leaves 25 columns for the value, so 48 columns give labels of 23. The subtraction is
    // unsigned and would wrap on a narrower printer, hence the 0.
    std::size_t w = c > 25 ? c - 25 : 0;
    // Captures w by reference: changing w further down also changes the labels made from then on.
    auto rotulo = [&](const std::string& r) { return util::PadLeft(r, w, '.'); };
    std::vector<std::string> l{"</linha_dupla>", "<ce>PARÂMETROS DE CONFIGURAÇÃO</ce>", "</linha_dupla>", ""};
    Paragrafo(l,
              "Todas as parametrizações relacionadas neste relatório são de configuração inacessível ao usuário do "
              "PAF-ECF.",
              c);
    Paragrafo(l,
              "A ativação ou não destes parâmetros é determinada pela unidade federada e somente pode ser feita pela "
              "intervenção da empresa desenvolvedora do PAF-ECF.",
              c);
    l.push_back("");
    l.insert(l.end(), {"<n>IDENTIFICAÇÃO E CARACTERISTICAS DO</n>", "<n>PROGRAMA APLICATIVO FISCAL</n>",
                       "</linha_simples>"});
    l.push_back(rotulo("Nome Comercial") + ": " + p.Nome);
    l.push_back(rotulo("Versão") + ": " + p.Versao());
    l.push_back(rotulo("Ling. Programação") + ": " + p.Linguagem);
    l.push_back(rotulo("Sist. Operacional") + ": " + p.SistemaOperacional);
    l.push_back(rotulo("Banco de Dados.") + ": " + p.BancoDados);
    l.push_back("");
    l.insert(l.end(), {"<n>FUNCIONALIDADES</n>", "</linha_simples>"});
    // The profile list is fixed text, not read from p. From here on the value follows the label
    // directly, without the colon of the identification lines.
    l.push_back(rotulo("Perfils Atendidos") + "W/X/Y/Z");
    l.push_back(rotulo("Tipo de Funcionamento") + TextoTipoFuncionamento(static_cast<int>(p.TipoFuncionamento)));
    l.push_back(rotulo("Tipo de Desenvolvimento") + TextoTipoDesenvolvimento(static_cast<int>(p.TipoDesenvolvimento)));
    l.push_back(rotulo("Integração com PAF-ECF") + TextoIntegracaoPAF(static_cast<int>(p.IntegracaoPAFECF)));
    l.push_back("");

    // The answers below need 3 columns, so at 48 columns the labels now take 45. Lines that need
    // the wider value area must be added above this point.
    w = c > 3 ? c - 3 : 0;
    auto flag = [&](const std::string& r, bool v) { l.push_back(rotulo(r) + TextoSimNao(v)); };
    auto linhas = [&](std::initializer_list<const char*> t) { l.insert(l.end(), t.begin(), t.end()); };
    // A long parameter text is split by hand: its first pieces go out unpadded through linhas and
    // the last one through flag, which puts the answer at the end of the text. Keep each pair
    // together and in this order.
    linhas({"<n>PARÂMETROS PARA NÃO CONCOMITÂNCIA</n>", "</linha_simples>", "<n>Req IV</n>",
            "ITEM 2: Realiza registros de pré-venda"});
    flag("conforme definido no inciso II do art. 1º", p.RealizaPreVenda);
    linhas({"ITEM 3: Emitir DAV, impresso em equip. não"});
    flag("fiscal, conf. defin. no inciso III do art.1º", p.RealizaDAVNaoFiscal);
    linhas({"ITEM 4: Emite DAV, impresso no ECF, como", "Relat. Ger.,conforme defin. no inciso"});
    flag("III do art.1º", p.RealizaDAVECF);
    linhas({"ITEM 5: Registro de lançamento de mesa ou"});
    flag("conta de cliente", p.RealizaLancamentoMesa);
    linhas({"<n>Req VI</n>", "ITEM 2: imprime o DAV conforme o modelo"});
    flag("constante no Anexo II", p.DAVConfAnexoII);
    l.push_back("");
    linhas({"<n>OFICINA DE CONSERTO</n>", "</linha_simples>", "<n>Req. LI</n>"});
    flag("ITEM 1: Emite DAV-OS para serviços", p.RealizaDAVOS);
    l.push_back("");
    linhas({"<n>APLICAÇÕES ESPECIAIS</n>", "</linha_simples>", "<n>Req. VII</n>", "ITEM 14: Tabela de Indice Técnico"});
    flag("de Producao", p.IndiceTecnicoProd);
    linhas({"<n>Req. XLVII</n>"});
    flag("ITEM 1: Bar,Restaurante e Similares", p.BarSimilarECFComum);
    linhas({"<n>Req. XLVIII</n>"});
    flag("ITEM 1: Bar,Restaurante e Similar c/ balança", p.BarSimilarBalanca);
    linhas({"<n>Req. XLIX</n>", "ITEM 1: Usa impressora não fiscal no ambiente"});
    flag("ambiente de produção", p.UsaImpressoraNaoFiscal);
    linhas({"<n>Req. L</n>", "ITENS 1 e 2: Imprime DAV descriminando a"});
    flag("fórmula manipulada", p.DAVDiscrFormula);
    l.push_back("");
    linhas({"<n>REVENDA COMBUSTÍVEL</n>", "</linha_simples>", "<n>Req. XXXIV</n>",
            "ITEM 1: Acumula por dia, o volume de cada"});
    flag("combustível", p.AcumulaVolumeDiario);
    linhas({"ITEM 2: Armazena os encerrantes inicial"});
    flag("e final a cada abastecimento", p.ArmazenaEncerranteIniFinal);
    linhas({"<n>REQ XXXV</n>", "ITENS 1 e 2: Emite controle de encerrantes"});
    flag("após a Redução Z e Leitura X", p.EmiteContrEncerrAposREDZLEIX);
    linhas({"<n>REQ XXXVII</n>"});
    flag("ITEM 1: PAF integrado com bombas", p.IntegradoComBombas);
    linhas({"ITEM 3: Cria um abastecimento em caso de"});
    flag("divergência de encerrantes", p.CriaAbastDivergEncerrante);
    linhas({"<n>Requisito XXXIX</n>", "ITEM 1: impede registro venda com valor"});
    flag("zerado ou negativo", p.ImpedeVendaVlrZero);
    linhas({"<n>REQ XL</n>", "ITENS 1, 2, 3 e 4: possui cadastro da(s)"});
    flag("placa(s) da(s) bomba(s)", p.CadastroPlacaBomba);
    l.push_back("");
    linhas({"<n>CRITÉRIOS POR UNIDADE FEDERADA</n>", "</linha_simples>", "<n>Req. XIX</n>",
            "ITEM 1 alinea b: emissão de documento"});
    flag("fiscal por PED", p.EmitePED);
    linhas({"<n>REQ XX</n>", "ITEM 1 - Tela de Consulta de Produtos"});
    flag("Alinea a: Totalização dos valores da lista", p.TotalizaValoresLista);
    flag("Alinea b: Transf. das info em Pré-venda", p.TransfPreVenda);
    flag("Alinea c: Transf. das info em DAV", p.TransfDAV);
    linhas({"<n>REQ. XXIV</n>"});
    flag("ITEM 7 Alinea b: Recompõe valor GT", p.RecompoeGT);
    flag("ITEM 8 Alinea a1: Recompõe Número Série", p.RecompoeNumSerie);
    linhas({"<n>Req. IX</n>"});
    flag("ITEM 2 : MINAS LEGAL", p.MinasLegal);
    flag("ITEM 2A: CUPOM MANIA", p.CupomMania);
    flag("ITEM 2B: NOTA LEGAL", p.NotaLegalDF);
    flag("ITEM 2C: PARAIBA LEGAL", p.ParaibaLegal);
    linhas({"<n>REQUISITO XVI</n>"});
    flag("ITEM 4 Alinea a1: TROCO EM CARTÃO", p.TrocoEmCartao);
    l.push_back("");
    return l;
}

void ImprimeConfiguracaoPAF(TFiscalECF& ecf) {
    if (!ecf.VerificaGTECF(1)) return;
    // Stands in when the printer has no auxiliary file object, so the report still comes out, with
    // default values.
    fiscal::paf::TOrviECFInfoPaf vazio;
    const fiscal::paf::TOrviECFInfoPaf& p = ecf.ECF().AAC() ? ecf.ECF().AAC()->IdentPAF().Paf : vazio;
    ecf.ECF().RelatorioGerencial(LinhasConfiguracaoPAF(p, ecf.ECF().ECF().Colunas()), 1, 0);
}

}  // namespace pos::paf
