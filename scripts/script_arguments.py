"""The command line every script of the house reads: `--help` answers with a short usage, the first
sentence of the script's description and its arguments; the script's head says the whole rule."""
import argparse
import re


def command_line(doc):
    """A parser for the script whose description is `doc`; the caller adds its arguments."""
    first = re.split(r"\.\s", doc.strip(), maxsplit=1)[0]
    return argparse.ArgumentParser(description=" ".join(first.split()) + ".",
                                   epilog="The head of the script says the whole rule.")
