#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""Checks the tables of Kolmira's MSI against the internal consistency rules of Windows Installer
validation (its ICE rules) that apply to this package; Wine's installer is more forgiving than
Windows'. The tables are read with msitools' msiinfo.

    msi_tables.py MSI             checks the MSI; names each broken rule
    msi_tables.py --self-test MSI checks that a fault planted in each rule's tables is found"""

import os
import re
import subprocess
import sys
import tempfile

GUID = re.compile(r"^\{[0-9A-F]{8}-[0-9A-F]{4}-[0-9A-F]{4}-[0-9A-F]{4}-[0-9A-F]{12}\}$")
# Upgrade table attributes.
ONLY_DETECT = 0x2
VERSION_MAX_INCLUSIVE = 0x200


def read_tables(msi):
    """{table: [row as {column: value}]} for every table of the MSI."""
    msi = os.path.abspath(msi)
    names = subprocess.run(["msiinfo", "tables", msi], check=True, capture_output=True, text=True).stdout.split()
    tables = {}
    # The export writes a table's binary data (the icon) to files in the folder it runs in.
    with tempfile.TemporaryDirectory() as scratch:
        for name in names:
            if not name.startswith("_"):
                tables[name] = read_table(msi, name, scratch)
    return tables


def read_table(msi, name, folder):
    lines = subprocess.run(["msiinfo", "export", msi, name], check=True, capture_output=True, text=True,
                           cwd=folder).stdout.split("\n")
    columns = lines[0].rstrip("\r").split("\t")
    # The lines after the columns: their types, then the table's name and keys.
    return [dict(zip(columns, line.rstrip("\r").split("\t"))) for line in lines[3:] if line.strip()]


def table(tables, name):
    return tables.get(name, [])


def properties(tables):
    return {row["Property"]: row["Value"] for row in table(tables, "Property")}


def ice08_component_guids(tables):
    """ICE08: every component has its own GUID, in upper case."""
    seen = {}
    for row in table(tables, "Component"):
        guid = row["ComponentId"]
        if not GUID.match(guid):
            yield f"component {row['Component']} has no valid GUID: {guid!r}"
        elif guid in seen:
            yield f"components {seen[guid]} and {row['Component']} share the GUID {guid}"
        seen[guid] = row["Component"]


def ice02_key_paths(tables):
    """ICE02/ICE18: each component's key path is a file (or registry value) of that component."""
    files = {row["File"]: row["Component_"] for row in table(tables, "File")}
    registry = {row["Registry"]: row["Component_"] for row in table(tables, "Registry")}
    for row in table(tables, "Component"):
        key = row["KeyPath"]
        # Attribute 4: the key path is a registry value.
        owner = registry.get(key) if int(row["Attributes"] or 0) & 4 else files.get(key)
        if not key:
            yield f"component {row['Component']} has no key path"
        elif owner != row["Component"]:
            yield f"component {row['Component']}'s key path {key} is not one of its own"


def ice21_components_in_features(tables):
    """ICE21: every component belongs to a feature, and every link names both."""
    features = {row["Feature"] for row in table(tables, "Feature")}
    components = {row["Component"] for row in table(tables, "Component")}
    linked = set()
    for row in table(tables, "FeatureComponents"):
        if row["Feature_"] not in features or row["Component_"] not in components:
            yield f"FeatureComponents links {row['Feature_']} and {row['Component_']}, not both there"
        linked.add(row["Component_"])
    for component in sorted(components - linked):
        yield f"component {component} belongs to no feature"


def ice50_ice59_shortcuts(tables):
    """ICE19/ICE50/ICE59: a shortcut's component and directory exist; an advertised one (its target
    a feature) names an icon of the package with its key file's extension, and its feature holds its
    component; one not advertised targets a file of its component."""
    features = {row["Feature"] for row in table(tables, "Feature")}
    components = {row["Component"]: row for row in table(tables, "Component")}
    directories = {row["Directory"] for row in table(tables, "Directory")}
    icons = {row["Name"] for row in table(tables, "Icon")}
    files = {row["File"]: row for row in table(tables, "File")}
    links = {(row["Feature_"], row["Component_"]) for row in table(tables, "FeatureComponents")}
    for row in table(tables, "Shortcut"):
        name, component = row["Shortcut"], row["Component_"]
        if component not in components:
            yield f"shortcut {name} names the component {component!r}, which the package does not have"
            continue
        if row["Directory_"] not in directories:
            yield f"shortcut {name} is in the directory {row['Directory_']!r}, which the package does not have"
        target = row["Target"]
        if target in features:
            key = files.get(components[component]["KeyPath"])
            if not row["Icon_"] or row["Icon_"] not in icons:
                yield f"advertised shortcut {name} names no icon of the package ({row['Icon_']!r})"
            elif key and row["Icon_"].rsplit(".", 1)[-1].lower() != key["FileName"].rsplit(".", 1)[-1].lower():
                yield f"advertised shortcut {name}'s icon {row['Icon_']} has not the extension of {key['FileName']}"
            if (target, component) not in links:
                yield f"advertised shortcut {name}'s feature {target} does not hold its component {component}"
        else:
            match = re.fullmatch(r"\[#(\w+)\]", target)
            if not match or files.get(match.group(1), {}).get("Component_") != component:
                yield f"shortcut {name} targets {target!r}: neither a feature nor a file of its component"


def ice61_upgrades(tables):
    """ICE61/ICE63: the Upgrade table finds older versions of this product to replace and newer ones
    to refuse, under its UpgradeCode, with the actions' properties secured; the older version goes
    in RemoveExistingProducts between InstallValidate and InstallInitialize."""
    values = properties(tables)
    rows = table(tables, "Upgrade")
    secured = set(values.get("SecureCustomProperties", "").split(";"))
    version = values.get("ProductVersion", "")
    if not rows:
        yield "no Upgrade table: a newer version would install beside the older"
    for row in rows:
        if row["UpgradeCode"] != values.get("UpgradeCode"):
            yield f"an upgrade row looks for {row['UpgradeCode']}, not the product's UpgradeCode"
        if row["ActionProperty"] not in secured:
            yield f"the upgrade property {row['ActionProperty']} is not in SecureCustomProperties"
    older = [r for r in rows if r["VersionMax"] == version and not int(r["Attributes"] or 0) & VERSION_MAX_INCLUSIVE
             and not int(r["Attributes"] or 0) & ONLY_DETECT]
    newer = [r for r in rows if r["VersionMin"] == version and int(r["Attributes"] or 0) & ONLY_DETECT]
    if rows and not older:
        yield f"no upgrade row replaces the versions below {version}"
    if rows and not newer:
        yield f"no upgrade row detects a version above {version}, to refuse it"
    sequence = {row["Action"]: int(row["Sequence"]) for row in table(tables, "InstallExecuteSequence")
                if row["Sequence"].lstrip("-").isdigit()}
    remove = sequence.get("RemoveExistingProducts")
    if remove is None:
        yield "InstallExecuteSequence has no RemoveExistingProducts"
    elif not sequence.get("InstallValidate", 0) < remove < sequence.get("InstallInitialize", 0):
        yield f"RemoveExistingProducts ({remove}) is not between InstallValidate and InstallInitialize"
    for action in ("FindRelatedProducts", "MigrateFeatureStates"):
        if action not in sequence:
            yield f"InstallExecuteSequence has no {action}"


def ice24_properties(tables):
    """ICE24 and the package's own: ProductCode and UpgradeCode are GUIDs, ProductVersion is
    major.minor.build within 255.255.65535, the product installs for every user (ALLUSERS=1) and
    Apps & features shows its icon (ARPPRODUCTICON names an icon of the package)."""
    values = properties(tables)
    for name in ("ProductCode", "UpgradeCode"):
        if not GUID.match(values.get(name, "")):
            yield f"{name} is not a GUID in upper case: {values.get(name)!r}"
    if values.get("ProductCode") == values.get("UpgradeCode"):
        yield "ProductCode and UpgradeCode are the same"
    match = re.fullmatch(r"(\d+)\.(\d+)\.(\d+)", values.get("ProductVersion", ""))
    if not match or int(match.group(1)) > 255 or int(match.group(2)) > 255 or int(match.group(3)) > 65535:
        yield f"ProductVersion {values.get('ProductVersion')!r} is not major.minor.build within 255.255.65535"
    if values.get("ALLUSERS") != "1":
        yield f"ALLUSERS is {values.get('ALLUSERS')!r}, not 1: not installed for every user"
    icons = {row["Name"] for row in table(tables, "Icon")}
    if values.get("ARPPRODUCTICON") not in icons:
        yield f"ARPPRODUCTICON {values.get('ARPPRODUCTICON')!r} names no icon of the package"
    for name in ("ProductName", "Manufacturer", "ProductLanguage"):
        if not values.get(name):
            yield f"no {name}"


def ice_file_sequence(tables):
    """The File and Media tables' sequence: every file has its own number from 1 up with no gap,
    and the media's last sequence covers the last file, so that every file is found in the
    cabinet; and ICE30: no two files go to one folder under one name."""
    sequences = sorted(int(row["Sequence"]) for row in table(tables, "File"))
    if sequences != list(range(1, len(sequences) + 1)):
        yield f"the files' sequence numbers are {sequences}, not 1 to {len(sequences)}"
    media = sorted(int(row["LastSequence"]) for row in table(tables, "Media"))
    if not media:
        yield "no Media table"
    elif sequences and media[-1] < sequences[-1]:
        yield f"the last medium ends at sequence {media[-1]}, before the last file's {sequences[-1]}"
    folders = {row["Component"]: row["Directory_"] for row in table(tables, "Component")}
    names = [(folders.get(row["Component_"]), row["FileName"].split("|")[-1].lower()) for row in table(tables, "File")]
    if len(set(names)) != len(names):
        yield "two files of the package go to one folder under one name"


RULES = [ice08_component_guids, ice02_key_paths, ice21_components_in_features, ice50_ice59_shortcuts,
         ice61_upgrades, ice24_properties, ice_file_sequence]


def broken_rules(tables):
    return [(rule.__name__, fault) for rule in RULES for fault in rule(tables)]


def set_value(tables, name, key_column, key, column, value):
    for row in tables[name]:
        if row[key_column] == key:
            row[column] = value


# One fault planted for each rule: the tables changed, and the rule that must find it.
def plant(tables, fault):
    first = tables["Component"][0]["Component"]
    if fault == "ice08_component_guids":
        tables["Component"][1]["ComponentId"] = tables["Component"][0]["ComponentId"]
    elif fault == "ice02_key_paths":
        set_value(tables, "Component", "Component", first, "KeyPath", tables["Component"][1]["KeyPath"])
    elif fault == "ice21_components_in_features":
        tables["FeatureComponents"] = tables["FeatureComponents"][1:]
    elif fault == "ice50_ice59_shortcuts":
        tables["Shortcut"][0]["Component_"] = "NoSuchComponent"
    elif fault == "ice61_upgrades":
        tables["InstallExecuteSequence"] = [row for row in tables["InstallExecuteSequence"]
                                            if row["Action"] != "RemoveExistingProducts"]
    elif fault == "ice24_properties":
        set_value(tables, "Property", "Property", "ARPPRODUCTICON", "Value", "missing.ico")
    elif fault == "ice_file_sequence":
        tables["Media"][0]["LastSequence"] = str(len(tables["File"]) - 1)


def main():
    self_test = sys.argv[1] == "--self-test"
    msi = sys.argv[-1]
    tables = read_tables(msi)
    if not self_test:
        faults = broken_rules(tables)
        for rule, fault in faults:
            print(f"FAIL {rule}: {fault}")
        if faults:
            return 1
        print(f"MSI tables: {', '.join(rule.__name__ for rule in RULES)} hold")
        return 0
    missed = []
    for rule in RULES:
        planted = {name: [dict(row) for row in rows] for name, rows in tables.items()}
        plant(planted, rule.__name__)
        found = [name for name, _ in broken_rules(planted)]
        if rule.__name__ not in found:
            missed.append(f"{rule.__name__} (found: {found})")
    if missed:
        print("FAIL: planted faults their rule does not find: " + "; ".join(missed))
        return 1
    print(f"MSI tables: a fault planted for each of the {len(RULES)} rules is found by it")
    return 0


if __name__ == "__main__":
    sys.exit(main())
