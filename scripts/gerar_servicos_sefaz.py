#!/usr/bin/env python3
"""Writes fiscal/nfe/webservices/OrviNFeServicos.ini, the NF-e/NFC-e service
address table, from the public address lists of the tax authorities (the
folder given, by default the project's dados/sefaz): which authoriser serves each
state, the URL, version, WSDL operation and SOAP method of every service, and
the NFC-e QR-code and consult addresses. Run it again when the lists change
and review the difference before committing."""
import json
import os
import sys
import xml.etree.ElementTree as ET
from collections import Counter, OrderedDict

UFS = ["AC", "AL", "AM", "AP", "BA", "CE", "DF", "ES", "GO", "MA", "MG", "MS", "MT", "PA", "PB",
       "PE", "PI", "PR", "RJ", "RN", "RO", "RR", "RS", "SC", "SE", "SP", "TO"]
# Authoriser names of the lists -> section names of the table.
SECAO = {"SVCAN": "SVC-AN", "SVCRS": "SVC-RS"}
# Service names of the lists -> keys of the table.
SERVICO = {"RecepcaoEPEC": "EventoEPEC", "CscNFCe": "AdministrarCSCNFCe"}
NS = "http://www.portalfiscal.inf.br/nfe/wsdl/"
AMB = {"producao": "P", "homologacao": "H"}


def ler_blocos(arquivo):
    """{authoriser: {P/H: [(service, version, url, operation, method)]}}"""
    blocos = {}
    for uf in ET.parse(arquivo).getroot().findall("UF"):
        sigla = uf.find("sigla").text.strip()
        for amb in uf:
            if amb.tag not in AMB:
                continue
            lista = blocos.setdefault(sigla, {}).setdefault(AMB[amb.tag], [])
            for s in amb:
                lista.append((s.tag, s.get("version", ""), (s.text or "").strip(), s.get("operation", ""),
                              s.get("method", "")))
    return blocos


def versao(v):
    return "%d.%02d" % (int(v) // 100, int(v) % 100) if "." not in v else v


def main():
    pasta = sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(__file__), "../dados/sefaz")
    destino = os.path.join(os.path.dirname(__file__), "../fiscal/nfe/webservices/OrviNFeServicos.ini")
    autorizadores = json.load(open(os.path.join(pasta, "autorizadores.json")))
    consulta = json.load(open(os.path.join(pasta, "uri_consulta_nfce.json")))
    modelos = [("NFe", "55", ler_blocos(os.path.join(pasta, "wsnfe_4.00_mod55.xml"))),
               ("NFCe", "65", ler_blocos(os.path.join(pasta, "wsnfe_4.00_mod65.xml")))]

    secoes = OrderedDict()   # name -> list of (key, value)
    acoes = {}                # section -> (wsdl map, soap map)
    for prefixo, mod, blocos in modelos:
        proprios = {a for a in blocos if a not in UFS or autorizadores[mod].get(a) == a}
        for autorizador in sorted(proprios, key=lambda a: (a in UFS, a)):
            for amb in ("P", "H"):
                nome = "%s_%s_%s" % (prefixo, SECAO.get(autorizador, autorizador), amb)
                chaves, wsdl, soap = [], OrderedDict(), OrderedDict()
                for servico, ver, url, operacao, metodo in blocos[autorizador].get(amb, []):
                    if servico == "NfeConsultaQR" or not url:
                        continue
                    chave = "%s_%s" % (SERVICO.get(servico, servico), versao(ver))
                    chaves.append((chave, url))
                    wsdl[chave] = NS + operacao
                    soap[chave] = NS + operacao + "/" + metodo
                secoes[nome] = chaves
                acoes[nome] = (wsdl, soap)
        for uf in UFS:
            autorizador = SECAO.get(autorizadores[mod][uf], autorizadores[mod][uf])
            for amb in ("P", "H"):
                nome = "%s_%s_%s" % (prefixo, uf, amb)
                extra = []
                if prefixo == "NFCe":
                    for servico, ver, url, _, _ in blocos.get(uf, {}).get(amb, []):
                        if servico == "NfeConsultaQR" and url:
                            extra += [("URL-QRCode", url), ("URL-QRCode_" + versao(ver), url)]
                    url = consulta["1" if amb == "P" else "2"].get(uf, "")
                    if url:
                        extra += [("URL-ConsultaNFCe", url)]
                if autorizador != uf:
                    secoes[nome] = [("Usar", "%s_%s_%s" % (prefixo, autorizador, amb))] + extra
                else:
                    secoes[nome] = secoes.get(nome, []) + extra

    # Namespace and action sections: the most common set is WSDL_V4/SOAP_V4,
    # an authoriser that differs gets its own.
    comum = Counter()
    for wsdl, soap in acoes.values():
        for k, v in soap.items():
            comum[(k.upper(), v)] += 1
    padrao_w, padrao_s = OrderedDict(), OrderedDict()
    for (k, v), _ in comum.most_common():
        if k not in {x.upper() for x in padrao_s}:
            chave = next(c for w, s in acoes.values() for c in s if c.upper() == k and s[c] == v)
            padrao_s[chave] = v
            padrao_w[chave] = v.rsplit("/", 1)[0]
    extras = OrderedDict()
    for nome, (wsdl, soap) in acoes.items():
        if not soap:
            continue
        difere = any(padrao_s.get(k) != v for k, v in soap.items())
        sufixo = ""
        if difere:
            sufixo = "_" + nome.split("_", 1)[1].rsplit("_", 1)[0] + "_" + nome.split("_")[0]
            extras.setdefault(sufixo, (wsdl, soap))
        secoes[nome] = [("WSDL", "WSDL_V4" + sufixo), ("SoapAction", "SOAP_V4" + sufixo)] + secoes[nome]

    with open(destino, "w", encoding="utf-8", newline="\n") as out:
        out.write("; Endereços dos serviços da SEFAZ para NF-e (modelo 55) e NFC-e (modelo 65), layout 4.00.\n")
        out.write("; Seções <modelo>_<UF ou autorizador>_<P produção | H homologação>; \"Usar\" delega a outra\n")
        out.write("; seção; WSDL e SoapAction nomeiam as seções de namespaces e ações. Um arquivo com este\n")
        out.write("; formato ao lado do programa (NFeConfig.ini) substitui esta tabela.\n")
        for nome, chaves in secoes.items():
            out.write("\n[%s]\n" % nome)
            for k, v in chaves:
                out.write("%s=%s\n" % (k, v))
        for sufixo, (w, s) in [("", (padrao_w, padrao_s))] + list(extras.items()):
            out.write("\n[WSDL_V4%s]\n" % sufixo)
            for k, v in w.items():
                out.write("%s=%s\n" % (k, v))
            out.write("\n[SOAP_V4%s]\n" % sufixo)
            for k, v in s.items():
                out.write("%s=%s\n" % (k, v))


if __name__ == "__main__":
    main()
